#include "source/utils/BiggerButton.h"

using namespace QV;

bool BiggerButton::IsInside(float screenX, float screenY) const
{
    const RectF box = GetParentRect().Normalized();
    const RectF reach(box.x - GetX() - Margin, box.y - GetY() - Margin, box.width + 2 * Margin,
                      box.height + 2 * Margin);
    return reach.Contains(ToLocal(screenX, screenY));
}
