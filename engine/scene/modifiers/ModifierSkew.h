#pragma once

#include "engine/scene/modifiers/Axes.h"
#include "engine/scene/modifiers/ModifierTween.h"

namespace QV
{

/// Shears a node, from the skew that it has when the step starts. A relative end is added to that.
class ModifierSkew : public ModifierTween<PointF>
{
public:
    ModifierSkew(float endX, float endY, int durationMs, bool relative, Easing easing);

    void SetAxes(Axes value) { axes = value; }

protected:
    PointF Read(GameNode& node) const override;
    void Write(GameNode& node, const PointF& value) const override;
    PointF GetAbsoluteEnd() const override;

private:
    Axes axes;
};

} // namespace QV
