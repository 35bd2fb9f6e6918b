#pragma once

#include "engine/scene/modifiers/ModifierLocation.h"

namespace QV
{

/// Moves a node in a straight line. The forms without a start begin where the node stands when the step starts, and a
/// relative end is an offset from there.
class ModifierLocationLine : public ModifierLocation
{
public:
    using Ptr = std::shared_ptr<ModifierLocationLine>;

    ModifierLocationLine(float endX, float endY, int durationMs, bool relative, Easing easing);
    ModifierLocationLine(float startX, float startY, float endX, float endY, int durationMs, Easing easing);

    static Ptr CreateTo(NodeArg node, float endX, float endY, int durationMs, bool relative = false,
                        Easing easing = {});
    /// An axis whose start and end are equal is not written.
    static Ptr CreateFromTo(NodeArg node, float startX, float startY, float endX, float endY, int durationMs,
                            Easing easing = {});
    static Ptr CreateHorizontal(NodeArg node, float startX, float endX, int durationMs, Easing easing = {});
    static Ptr CreateVertical(NodeArg node, float startY, float endY, int durationMs, Easing easing = {});
    /// The same as CreateTo, as is CreateModifierLocationLine.
    static Ptr Create(NodeArg node, float endX, float endY, int durationMs, bool relative = false, Easing easing = {});

    float GetPathLength() const override { return GetDistanceFromStart(GetAbsoluteEnd()); }

protected:
    void Apply() override;

private:
    PointF GetAbsoluteEnd() const { return HasOption(Relative) ? GetStart() + end : end; }

    PointF end;
};

ModifierLocationLine::Ptr CreateModifierLocationLine(NodeArg node, float endX, float endY, int durationMs,
                                                     bool relative = false, Easing easing = {});
/// Along one axis; the other is not written.
ModifierLocationLine::Ptr CreateModifierMoveToX(NodeArg node, float endX, int durationMs, bool relative = false,
                                                Easing easing = {});
ModifierLocationLine::Ptr CreateModifierMoveToY(NodeArg node, float endY, int durationMs, bool relative = false,
                                                Easing easing = {});

} // namespace QV
