#include "engine/core/geometry/Corner.h"

namespace QV
{

void Corner::CopySelected(const Corner& source, int attributes)
{
    if (attributes & X)
        position.x = source.position.x;
    if (attributes & Y)
        position.y = source.position.y;
    if (attributes & Rgb)
        color.SetRGB(source.color);
    if (attributes & Alpha)
        color.a = source.color.a;
    if (attributes & U)
        u = source.u;
    if (attributes & V)
        v = source.v;
}

} // namespace QV
