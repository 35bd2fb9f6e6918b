#include "engine/core/Color.h"

#include "engine/core/text/CodePoints.h"
#include "engine/core/text/Format.h"

#include <utility>

namespace QV
{

std::optional<Color> Color::Parse(std::string_view text)
{
    static constexpr std::pair<std::string_view, Color> names[] = {
        {"white", White}, {"gray", Gray}, {"grey", Gray}, {"black", Black},     {"red", Red},
        {"green", Green}, {"blue", Blue}, {"cyan", Cyan}, {"magenta", Magenta}, {"yellow", Yellow}};
    constexpr int shortestNumber = 6;

    for (const auto& [name, color] : names)
    {
        if (name == text)
            return color;
    }
    if (CountCodePoints(text) < shortestNumber)
        return std::nullopt;
    return Color(StringToUInt(text));
}

} // namespace QV
