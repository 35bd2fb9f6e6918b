#pragma once

#include "engine/core/geometry/Point.h"

#include <cstdint>
#include <vector>

class Actor;
class Grid;
class Object;
class Target;

/// The part that walking and navigating share: plans a way over the level's grid, and moves an object along it.
class PathFollower
{
public:
    /// Starts anew from that point. Without `search`, over less than a cell, or when no way is found, the path is the
    /// straight line. Returns the length of the path that was found, which is 0 for the straight line.
    float Plan(const Object& traveller, const QV::PointF& from, const Target& target, bool search,
               std::uint32_t blockingMask);

    /// Moves the object on by that distance, or half of it on a slow cell, and turns it the way it goes. Past the end
    /// of the path it stands exactly on `goal`. Returns the distance that counted.
    float Advance(Object& traveller, Grid& grid, float distance, const QV::PointF& goal);

    /// Where the plan or the last advance put the traveller.
    const QV::PointF& GetPosition() const { return position; }

private:
    struct Place
    {
        QV::PointF position;
        /// Of the segment that the place lies on, or of the last one.
        QV::PointF heading;
    };

    Place Locate(const QV::PointF& goal) const;

    std::vector<QV::PointF> points;
    float travelled = 0;
    QV::PointF position;
};

/// Writes a speed above 0 into that field of the actor's table. The first value that is replaced is kept under
/// `originalKey`, from which the scripts restore it after a story.
void OverrideActorSpeed(const Actor& actor, float speed, const char* key, const char* originalKey);
