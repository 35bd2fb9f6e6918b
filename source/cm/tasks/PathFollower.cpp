#include "source/cm/tasks/PathFollower.h"

#include "engine/core/Numeric.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/grid/Grid.h"
#include "source/cm/world/grid/PathFinderAStar.h"

#include <algorithm>

namespace
{

constexpr float SlowCellFactor = 0.5f;

Path SearchPath(const Object& traveller, const QV::PointF& from, const Target& target, std::uint32_t blockingMask)
{
    Level* level = GetCurrentLevel();
    const Grid* grid = GetCurrentLevelGrid();
    if (!grid)
        return {};
    const auto cellSize = static_cast<float>(std::min(grid->GetCellWidth(), grid->GetCellHeight()));
    if (QV::Distance(from, target.GetRoundedPosition()) < cellSize)
        return {};

    Path path;
    if (PathFinderAStar(level->gridPathTuringPenalty).FindPath(level, Target(from), target, path, blockingMask))
        path.SmoothPath(traveller.GetLuaTable());
    return path;
}

/// Slow cells are stairs, on which one faces along them or not at all anew.
void Face(Object& traveller, QV::PointF heading, std::uint32_t ground)
{
    if (ground & GridNode::SlowHorizontal)
        heading.y = 0;
    if (ground & GridNode::SlowVertical)
        heading.x = 0;
    if ((ground & (GridNode::SlowHorizontal | GridNode::SlowVertical)) && heading == QV::PointF())
        return;

    if (std::abs(heading.x) > std::abs(heading.y))
        traveller.SetDirection(heading.x >= 0 ? Character::Right : Character::Left);
    else
        traveller.SetDirection(heading.y >= 0 ? Character::Down : Character::Up);
}

} // namespace

float PathFollower::Plan(const Object& traveller, const QV::PointF& from, const Target& target, bool search,
                         std::uint32_t blockingMask)
{
    position = from;
    travelled = 0;
    points = search ? SearchPath(traveller, from, target, blockingMask) : Path();

    float length = 0;
    for (std::size_t index = 1; index < points.size(); ++index)
        length += QV::Distance(points[index - 1], points[index]);
    if (points.size() < 2)
        points = {from, target.GetRoundedPosition()};
    return length;
}

float PathFollower::Advance(Object& traveller, Grid& grid, float distance, const QV::PointF& goal)
{
    const QV::PointF before = traveller.GetPosition();
    const GridNode* cell = grid.GetNodeAt(before);
    const std::uint32_t ground = cell ? cell->flags : 0;
    if (cell && cell->IsSlow())
        distance *= SlowCellFactor;

    travelled += distance;
    const Place place = Locate(goal);
    position = place.position;
    traveller.SetLocation(position.x, position.y);
    Face(traveller, place.position != before ? place.position - before : place.heading, ground);
    return distance;
}

PathFollower::Place PathFollower::Locate(const QV::PointF& goal) const
{
    float remaining = travelled;
    QV::PointF segment;
    for (std::size_t index = 1; index < points.size(); ++index)
    {
        const QV::PointF& start = points[index - 1];
        segment = points[index] - start;
        if (remaining <= 0)
            return {start, segment};
        const float length = segment.Length();
        if (remaining <= length)
            return {start + segment * (remaining / length), segment};
        remaining -= length;
    }
    return {goal, segment};
}

void OverrideActorSpeed(const Actor& actor, float speed, const char* key, const char* originalKey)
{
    const QV::LuaVar& table = actor.GetLuaTable();
    if (speed <= 0)
        return;
    if (table.GetField(originalKey).IsNil())
        table.SetField(originalKey, table.GetField(key));
    table.SetField(key, speed);
}
