#include "engine/scene/modifiers/ModifierScale.h"

#include "engine/graphics/GraphicsSettings.h"

namespace QV
{

namespace
{

ModifierScale::Ptr WithAxes(ModifierScale::Ptr scale, Axes axes)
{
    scale->SetAxes(axes);
    return scale;
}

} // namespace

ModifierScale::ModifierScale(float startScale, float endScale, int durationMs, Easing easing, int repeatCount)
    : ModifierScale(startScale, startScale, endScale, endScale, durationMs, easing, repeatCount)
{
}

ModifierScale::ModifierScale(float endX, float endY, int durationMs, bool relative, Easing easing, int repeatCount)
    : ModifierScale(1, 1, endX, endY, durationMs, easing, repeatCount)
{
    SetOption(FromCurrent);
    SetOption(Relative, relative);
}

ModifierScale::ModifierScale(float startX, float startY, float endX, float endY, int durationMs, Easing easing,
                             int repeatCount)
    : ModifierTween({startX, startY}, {endX, endY}, durationMs, easing, repeatCount)
{
}

ModifierScale::Ptr ModifierScale::CreateTo(NodeArg node, float end, int durationMs, bool relative, Easing easing)
{
    return CreateXY(node, end, end, durationMs, relative, easing);
}

ModifierScale::Ptr ModifierScale::CreateXY(NodeArg node, float endX, float endY, int durationMs, bool relative,
                                           Easing easing)
{
    return MakeModifier<ModifierScale>(node, endX, endY, durationMs, relative, easing, 1);
}

ModifierScale::Ptr ModifierScale::CreateToX(NodeArg node, float end, int durationMs, bool relative, Easing easing)
{
    return WithAxes(CreateTo(node, end, durationMs, relative, easing), OnlyX);
}

ModifierScale::Ptr ModifierScale::CreateToY(NodeArg node, float end, int durationMs, bool relative, Easing easing)
{
    return WithAxes(CreateTo(node, end, durationMs, relative, easing), OnlyY);
}

ModifierScale::Ptr ModifierScale::CreateUniform(NodeArg node, float start, float end, int durationMs, Easing easing,
                                                int repeatCount)
{
    return MakeModifier<ModifierScale>(node, start, end, durationMs, easing, repeatCount);
}

ModifierScale::Ptr ModifierScale::CreateFromTo(NodeArg node, float startX, float startY, float endX, float endY,
                                               int durationMs, Easing easing, int repeatCount)
{
    return WithAxes(MakeModifier<ModifierScale>(node, startX, startY, endX, endY, durationMs, easing, repeatCount),
                    {startX != endX, startY != endY});
}

ModifierScale::Ptr ModifierScale::CreateFromToY(NodeArg node, float start, float end, int durationMs, Easing easing)
{
    return WithAxes(CreateUniform(node, start, end, durationMs, easing), OnlyY);
}

PointF ModifierScale::Read(GameNode& node) const
{
    return node.GetGraphicsSettings()->GetScale();
}

void ModifierScale::Write(GameNode& node, const PointF& value) const
{
    GraphicsSettings& settings = *node.GetGraphicsSettings();
    if (axes.x)
        settings.SetScaleX(value.x);
    if (axes.y)
        settings.SetScaleY(value.y);
}

PointF ModifierScale::GetAbsoluteEnd() const
{
    return HasOption(Relative) ? PointF(GetStart().x * GetEnd().x, GetStart().y * GetEnd().y) : GetEnd();
}

} // namespace QV
