#pragma once

#include "engine/scene/modifiers/ModifierLocation.h"

namespace QV
{

/// Flies a node on an arc to another node, which may move meanwhile. At the fraction f the node is f of the way
/// from `start + f * startOffset` to `followed + targetOffset + (1 - f) * approachOffset`.
/// With a followed node these are screen coordinates; without one they are written as they are.
class ModifierFollow : public ModifierLocation
{
public:
    using Ptr = std::shared_ptr<ModifierFollow>;

    ModifierFollow(NodeArg followed, PointF start, PointF startOffset, PointF targetOffset, PointF approachOffset,
                   int durationMs, Easing easing);
    /// From the client's place on screen when the step starts.
    ModifierFollow(NodeArg followed, PointF startOffset, PointF targetOffset, PointF approachOffset, int durationMs,
                   Easing easing);

    static Ptr Create(NodeArg node, NodeArg followed, PointF start, PointF startOffset, PointF targetOffset,
                      PointF approachOffset, int durationMs, Easing easing = {});
    /// Straight down onto a point of the parent's frame, from `height` above it.
    static Ptr CreateDrop(NodeArg node, PointF end, float height, int durationMs, Easing easing = {});

    float GetPathLength() const override { return GetDistanceFromStart(GetTarget(1)); }

protected:
    PointF GetCurrentLocation(const GameNode& node) const override { return node.GetScreenLocation(); }
    void Apply() override;

private:
    PointF GetTarget(float progress) const;

    WeakPtr<GameNode> followed;
    bool hasFollowed;
    PointF startOffset;
    PointF targetOffset;
    PointF approachOffset;
};

/// From where the node stands to the target node, bowing upwards by half the height.
ModifierFollow::Ptr CreateArcFollow(NodeArg node, float height, NodeArg target, int durationMs, Easing easing = {});

} // namespace QV
