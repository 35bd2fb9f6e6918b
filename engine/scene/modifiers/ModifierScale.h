#pragma once

#include "engine/scene/modifiers/Axes.h"
#include "engine/scene/modifiers/ModifierTween.h"

namespace QV
{

/// Scales a node. The forms without a start value begin at the scale that the node has when the step starts, and a
/// relative end is a factor on that.
class ModifierScale : public ModifierTween<PointF>
{
public:
    using Ptr = std::shared_ptr<ModifierScale>;

    ModifierScale(float startScale, float endScale, int durationMs, Easing easing, int repeatCount);
    ModifierScale(float endX, float endY, int durationMs, bool relative, Easing easing, int repeatCount);
    ModifierScale(float startX, float startY, float endX, float endY, int durationMs, Easing easing, int repeatCount);

    static Ptr CreateTo(NodeArg node, float end, int durationMs, bool relative = false, Easing easing = {});
    static Ptr CreateXY(NodeArg node, float endX, float endY, int durationMs, bool relative = false,
                        Easing easing = {});
    static Ptr CreateToX(NodeArg node, float end, int durationMs, bool relative = false, Easing easing = {});
    static Ptr CreateToY(NodeArg node, float end, int durationMs, bool relative = false, Easing easing = {});
    static Ptr CreateUniform(NodeArg node, float start, float end, int durationMs, Easing easing = {},
                             int repeatCount = 1);
    /// An axis whose start and end are equal is not written.
    static Ptr CreateFromTo(NodeArg node, float startX, float startY, float endX, float endY, int durationMs,
                            Easing easing = {}, int repeatCount = 1);
    static Ptr CreateFromToY(NodeArg node, float start, float end, int durationMs, Easing easing = {});

    void SetAxes(Axes value) { axes = value; }

protected:
    PointF Read(GameNode& node) const override;
    void Write(GameNode& node, const PointF& value) const override;
    PointF GetAbsoluteEnd() const override;

private:
    Axes axes;
};

} // namespace QV
