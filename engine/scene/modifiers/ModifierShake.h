#pragma once

#include "engine/scene/modifiers/ModifierWobble.h"

namespace QV
{

/// A wobble with hard turns: it is always linear.
class ModifierShake : public ModifierWobble
{
public:
    ModifierShake(float startAngle, float startAngleB, float endAngle, float endAngleB, int swingMs, int swingCount)
        : ModifierWobble(startAngle, startAngleB, endAngle, endAngleB, swingMs, swingCount, Easing::Linear)
    {
    }
};

} // namespace QV
