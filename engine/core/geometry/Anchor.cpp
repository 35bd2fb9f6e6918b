#include "engine/core/geometry/Anchor.h"

#include <algorithm>

namespace QV
{

namespace
{

// Row by row, in the order of Anchor::Type.
constexpr const char* Names[] = {"topLeft", "top",        "topRight", "left",       "center",
                                 "right",   "bottomLeft", "bottom",   "bottomRight"};
constexpr int Columns = 3;

} // namespace

std::optional<Anchor::Type> Anchor::TypeFromName(std::string_view name)
{
    const auto* found = std::find(std::begin(Names), std::end(Names), name);
    if (found == std::end(Names))
        return std::nullopt;
    return static_cast<Type>(found - Names);
}

const char* Anchor::GetName() const
{
    return IsCustom() ? "" : Names[type];
}

PointF Anchor::Resolve(float width, float height)
{
    if (IsCustom())
        return GetPoint();

    x = width * 0.5f * static_cast<float>(type % Columns);
    y = height * 0.5f * static_cast<float>(type / Columns);
    if (roundDown)
    {
        x = std::floor(x);
        y = std::floor(y);
    }
    return GetPoint();
}

} // namespace QV
