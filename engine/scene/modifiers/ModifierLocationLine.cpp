#include "engine/scene/modifiers/ModifierLocationLine.h"

#include "engine/scene/modifiers/ModifierTween.h"

namespace QV
{

namespace
{

ModifierLocationLine::Ptr WithAxes(ModifierLocationLine::Ptr line, Axes axes)
{
    line->SetAxes(axes);
    return line;
}

} // namespace

ModifierLocationLine::ModifierLocationLine(float endX, float endY, int durationMs, bool relative, Easing easing)
    : ModifierLocationLine(0, 0, endX, endY, durationMs, easing)
{
    SetOption(FromCurrent);
    SetOption(Relative, relative);
}

ModifierLocationLine::ModifierLocationLine(float startX, float startY, float endX, float endY, int durationMs,
                                           Easing easing)
    : ModifierLocation({startX, startY}, durationMs, 1, easing), end(endX, endY)
{
}

void ModifierLocationLine::Apply()
{
    ApplyLocation(Mix(GetStart(), GetAbsoluteEnd(), GetFraction()));
}

ModifierLocationLine::Ptr ModifierLocationLine::CreateTo(NodeArg node, float endX, float endY, int durationMs,
                                                         bool relative, Easing easing)
{
    return MakeModifier<ModifierLocationLine>(node, endX, endY, durationMs, relative, easing);
}

ModifierLocationLine::Ptr ModifierLocationLine::Create(NodeArg node, float endX, float endY, int durationMs,
                                                       bool relative, Easing easing)
{
    return CreateTo(node, endX, endY, durationMs, relative, easing);
}

ModifierLocationLine::Ptr ModifierLocationLine::CreateFromTo(NodeArg node, float startX, float startY, float endX,
                                                             float endY, int durationMs, Easing easing)
{
    return WithAxes(MakeModifier<ModifierLocationLine>(node, startX, startY, endX, endY, durationMs, easing),
                    {startX != endX, startY != endY});
}

ModifierLocationLine::Ptr ModifierLocationLine::CreateHorizontal(NodeArg node, float startX, float endX, int durationMs,
                                                                 Easing easing)
{
    return WithAxes(CreateFromTo(node, startX, 0, endX, 0, durationMs, easing), OnlyX);
}

ModifierLocationLine::Ptr ModifierLocationLine::CreateVertical(NodeArg node, float startY, float endY, int durationMs,
                                                               Easing easing)
{
    return WithAxes(CreateFromTo(node, 0, startY, 0, endY, durationMs, easing), OnlyY);
}

ModifierLocationLine::Ptr CreateModifierLocationLine(NodeArg node, float endX, float endY, int durationMs,
                                                     bool relative, Easing easing)
{
    return ModifierLocationLine::CreateTo(node, endX, endY, durationMs, relative, easing);
}

ModifierLocationLine::Ptr CreateModifierMoveToX(NodeArg node, float endX, int durationMs, bool relative, Easing easing)
{
    return WithAxes(ModifierLocationLine::CreateTo(node, endX, 0, durationMs, relative, easing), OnlyX);
}

ModifierLocationLine::Ptr CreateModifierMoveToY(NodeArg node, float endY, int durationMs, bool relative, Easing easing)
{
    return WithAxes(ModifierLocationLine::CreateTo(node, 0, endY, durationMs, relative, easing), OnlyY);
}

} // namespace QV
