#pragma once

#include "engine/scene/modifiers/ModifierRotation.h"

namespace QV
{

/// Swings a node between two angles, A and B, each of which drifts from its start to its end value over the whole run.
/// An endless wobble swings between startAngle and endAngle instead.
class ModifierWobble : public ModifierRotation
{
public:
    ModifierWobble(float startAngle, float startAngleB, float endAngle, float endAngleB, int swingMs, int swingCount,
                   Easing easing);

protected:
    float GetFromAngle() const override;
    float GetToAngle() const override;
    float ShapeProgress(float cycles) const override;

private:
    float startAngleB;
    float endAngleB;
};

/// An endless swing between two angles.
std::shared_ptr<ModifierWobble> CreateModifierWobble(NodeArg node, float angleA, float angleB, int swingMs,
                                                     Easing easing = {});

} // namespace QV
