#pragma once

#include "engine/scene/modifiers/Axes.h"
#include "engine/scene/modifiers/ModifierFraction.h"

namespace QV
{

/// The base of the modifiers that move their client, in its parent's frame. None of them borrows a group's client.
class ModifierLocation : public ModifierFraction
{
public:
    /// How a position reaches the client.
    using Writer = void (*)(GameNode& node, PointF position, Axes axes);

    void SetAxes(Axes value) { axes = value; }
    void SetWriter(Writer value) { writer = value; }
    /// Drives the client's width and height instead of its position.
    void AnimateSize();

    /// The length of the way over the axes in use.
    virtual float GetPathLength() const = 0;

protected:
    ModifierLocation(PointF start, int durationMs, int repeatCount, Easing easing);

    /// What FromCurrent takes as the start.
    virtual PointF GetCurrentLocation(const GameNode& node) const { return node.GetLocation(); }
    bool InheritsClient() const override { return false; }
    void CaptureStartValue() override;

    PointF GetStart() const { return start; }
    float GetDistanceFromStart(PointF point) const;
    void ApplyLocation(PointF position) const;

private:
    PointF start;
    Axes axes;
    Writer writer;
};

} // namespace QV
