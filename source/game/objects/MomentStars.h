#pragma once

#include "engine/core/SmartPtr.h"
#include "engine/core/geometry/Point.h"
#include "engine/core/geometry/Rectangle.h"

#include <vector>

namespace QV
{
class GameNode;
class Modifier;
class ParticleEffect;
class PolygonF;
} // namespace QV

class SpriteExt;

/// The course of a moment, in ms from its beginning.
struct MomentTimes
{
    int WindowStart() const { return start + circle; }
    int WindowEnd() const { return WindowStart() + window; }
    int LastMark() const { return WindowEnd() + circle + end; }

    /// A star's way in, one turn of it and its way out; and the time for the click.
    int start = 0;
    int circle = 0;
    int end = 0;
    int window = 0;
};

/// The star trails of a moment. One after another they fly in from the right, go round a circle, and after the last
/// whole turn of the click window fly out to the left.
class MomentStars
{
public:
    /// In the frame of the stars' parent.
    struct Course
    {
        QV::PointF centre;
        float radius = 0;
        QV::RectF screen;
    };

    bool IsEmpty() const { return stars.empty(); }
    void Create(QV::GameNode& parent, int count);
    /// The times must have a turn above 0. Without mayLeave the stars go on circling.
    void Update(int time, const MomentTimes& times, const Course& course, bool mayLeave);
    void SetSuspended(bool suspended);
    /// The fades are added to the group.
    void FadeOut(QV::Modifier& group, int durationMs);

    /// The point at that fraction of the line's length; its end beyond that, and (0, 0) for an empty line.
    static QV::PointF PointOnPath(const QV::PolygonF& path, float fraction);

private:
    struct Star
    {
        QV::SmartPtr<SpriteExt> holder;
        QV::SmartPtr<QV::ParticleEffect> trail;
    };

    std::vector<Star> stars;
};
