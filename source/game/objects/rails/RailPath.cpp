#include "source/game/objects/rails/RailPath.h"

#include "engine/core/Numeric.h"
#include "engine/core/Rand.h"
#include "source/game/objects/rails/OnRailsWaypoint.h"

namespace
{

constexpr int MaxRandomDraws = 100;

} // namespace

void RailPath::SetSequenceMode(const QV::utf8string& mode)
{
    static constexpr struct
    {
        const char* name;
        Sequence sequence;
        bool backwards;
    } modes[] = {{"In order", Sequence::InOrder, false},
                 {"Random", Sequence::Random, false},
                 {"Reversed", Sequence::Reversed, true},
                 {"Ping pong", Sequence::PingPong, false},
                 {"Reversed ping pong", Sequence::PingPong, true}};

    sequence = Sequence::Unknown;
    for (const auto& known : modes)
    {
        if (mode != known.name)
            continue;
        sequence = known.sequence;
        backwards = known.backwards;
    }
}

void RailPath::Add(const std::vector<OnRailsWaypoint*>& candidates)
{
    int index = 0;
    for (OnRailsWaypoint* waypoint : candidates)
    {
        if (!waypoint || !waypoint->isEnabled || Find(waypoint->GetName()))
            continue;
        waypoint->index = ++index;
        waypoints.emplace_back(waypoint);
    }
}

OnRailsWaypoint* RailPath::Find(const QV::utf8string& name) const
{
    for (const auto& link : waypoints)
    {
        if (OnRailsWaypoint* waypoint = link.Get(); waypoint && waypoint->GetName() == name)
            return waypoint;
    }
    return nullptr;
}

bool RailPath::CanChoose() const
{
    return GetCount() == 1 || (GetCount() > 1 && sequence != Sequence::Unknown);
}

OnRailsWaypoint* RailPath::Next(const OnRailsWaypoint* present)
{
    if (GetCount() == 1)
        return waypoints.front().Get();
    if (sequence == Sequence::Random)
        return PickRandom(present);
    return Visit(backwards ? StepBackwards() : StepForwards());
}

int RailPath::StepForwards()
{
    const int index = visitedIndex + 1;
    if (sequence != Sequence::PingPong)
        return index > GetCount() ? 1 : index;

    backwards = index >= GetCount();
    // A click may have sent the object to the end without turning it round.
    return index > GetCount() ? GetCount() - 1 : index;
}

int RailPath::StepBackwards()
{
    const int index = visitedIndex > 0 ? visitedIndex - 1 : GetCount();
    if (sequence != Sequence::PingPong)
        return index < 1 ? GetCount() : index;

    backwards = index > 1;
    return index < 1 ? 2 : index;
}

OnRailsWaypoint* RailPath::PickRandom(const OnRailsWaypoint* present)
{
    int index = 1;
    for (int draw = 0; draw < MaxRandomDraws; ++draw)
    {
        index = 1 + QV::GetRandom().NextInt(GetCount());
        if (!present || index != present->index)
            break;
    }
    return Visit(index);
}

OnRailsWaypoint* RailPath::Visit(int index)
{
    for (const auto& link : waypoints)
    {
        if (OnRailsWaypoint* waypoint = link.Get(); waypoint && waypoint->index == index)
        {
            visitedIndex = index;
            return waypoint;
        }
    }
    return nullptr;
}
