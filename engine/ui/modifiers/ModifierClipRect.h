#pragma once

#include "engine/scene/modifiers/ModifierTween.h"

namespace QV
{

/// Moves and resizes a sprite's clip rectangle, from the one that it has when the step starts (all 0 without one).
class ModifierClipRect : public ModifierTween<RectF>
{
public:
    ModifierClipRect(const RectF& endRect, int durationMs, Easing easing);

protected:
    bool CanAnimate(GameNode& node) const override;
    RectF Read(GameNode& node) const override;
    void Write(GameNode& node, const RectF& value) const override;
};

} // namespace QV
