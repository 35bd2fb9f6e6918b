#include "engine/scene/modifiers/ModifierSkew.h"

#include "engine/graphics/GraphicsSettings.h"

namespace QV
{

ModifierSkew::ModifierSkew(float endX, float endY, int durationMs, bool relative, Easing easing)
    : ModifierTween({1, 1}, {endX, endY}, durationMs, easing)
{
    SetOption(FromCurrent);
    SetOption(Relative, relative);
}

PointF ModifierSkew::Read(GameNode& node) const
{
    const GraphicsSettings& settings = *node.GetGraphicsSettings();
    return {settings.GetSkewX(), settings.GetSkewY()};
}

void ModifierSkew::Write(GameNode& node, const PointF& value) const
{
    GraphicsSettings& settings = *node.GetGraphicsSettings();
    if (axes.x)
        settings.SetSkewX(value.x);
    if (axes.y)
        settings.SetSkewY(value.y);
}

PointF ModifierSkew::GetAbsoluteEnd() const
{
    return HasOption(Relative) ? GetStart() + GetEnd() : GetEnd();
}

} // namespace QV
