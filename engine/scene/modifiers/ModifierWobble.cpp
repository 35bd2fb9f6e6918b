#include "engine/scene/modifiers/ModifierWobble.h"

#include "engine/scene/modifiers/ModifierTween.h"

namespace QV
{

ModifierWobble::ModifierWobble(float startAngle, float startAngleB, float endAngle, float endAngleB, int swingMs,
                               int swingCount, Easing easing)
    : ModifierRotation(startAngle, endAngle, swingMs, easing), startAngleB(startAngleB), endAngleB(endAngleB)
{
    SetRepeatCount(swingCount);
}

std::shared_ptr<ModifierWobble> CreateModifierWobble(NodeArg node, float angleA, float angleB, int swingMs,
                                                     Easing easing)
{
    return MakeModifier<ModifierWobble>(node, angleA, angleA, angleB, angleB, swingMs, ModifierWobble::Forever, easing);
}

float ModifierWobble::GetFromAngle() const
{
    const float start = ModifierRotation::GetFromAngle();
    return HasLimitedRun() ? Mix(start, ModifierRotation::GetToAngle(), GetRunProgress()) : start;
}

float ModifierWobble::GetToAngle() const
{
    return HasLimitedRun() ? Mix(startAngleB, endAngleB, GetRunProgress()) : ModifierRotation::GetToAngle();
}

float ModifierWobble::ShapeProgress(float cycles) const
{
    return cycles <= 1 ? cycles : 2 - cycles;
}

} // namespace QV
