#pragma once

#include "engine/scene/modifiers/ModifierLocation.h"

namespace QV
{

/// Moves a node on a circle or spiral around a centre; with one axis in use it swings along that axis.
/// Amplitude and angle (radians) are pairs of start and end, and each runs linearly over its own duration, then holds.
/// The option FromCurrent puts the centre where the node stands when the step starts.
class ModifierLocationWave : public ModifierLocation
{
public:
    using Ptr = std::shared_ptr<ModifierLocationWave>;

    ModifierLocationWave(PointF centre, PointF amplitude, PointF angle, int amplitudeDurationMs, int angleDurationMs,
                         int repeatCount);

    /// x = centreX + amplitude * cos(angle); y is not written.
    static Ptr Create(NodeArg node, float centreX, PointF amplitude, PointF angle, int amplitudeDurationMs,
                      int angleDurationMs, int repeatCount = 1);
    /// y = centreY + amplitude * sin(angle); x is not written.
    static Ptr CreateVertical(NodeArg node, float centreY, PointF amplitude, PointF angle, int amplitudeDurationMs,
                              int angleDurationMs, int repeatCount = 1);

    float GetPathLength() const override { return 0; }

protected:
    void Apply() override;

private:
    struct Ramp
    {
        float At(int ms) const;

        float start;
        float end;
        int duration;
    };

    Ramp amplitude;
    Ramp angle;
};

} // namespace QV
