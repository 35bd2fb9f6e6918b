#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/core/text/utf8string.h"

#include <vector>

class OnRailsWaypoint;

/// The waypoints that an object on rails visits, and the order in which it does. It keeps none of them alive.
class RailPath
{
public:
    enum class Sequence
    {
        InOrder,
        Random,
        Reversed,
        PingPong,
        Unknown,
    };

    /// "In order", "Random", "Reversed", "Ping pong" or "Reversed ping pong".
    void SetSequenceMode(const QV::utf8string& mode);
    /// Appends those that are enabled and not on the path yet, and numbers them from 1. Null entries are skipped.
    void Add(const std::vector<OnRailsWaypoint*>& candidates);
    int GetCount() const { return static_cast<int>(waypoints.size()); }
    OnRailsWaypoint* Find(const QV::utf8string& name) const;

    /// False when it is empty, or has several waypoints and no known sequence.
    bool CanChoose() const;
    /// The sequence begins anew.
    void Restart() { visitedIndex = 0; }
    /// Both advance the sequence, and give null when no waypoint has the index that is due. Chance avoids `present`,
    /// which may be null.
    OnRailsWaypoint* Next(const OnRailsWaypoint* present);
    OnRailsWaypoint* PickRandom(const OnRailsWaypoint* present);

private:
    int StepForwards();
    int StepBackwards();
    OnRailsWaypoint* Visit(int index);

    std::vector<QV::WeakPtr<OnRailsWaypoint>> waypoints;
    Sequence sequence = Sequence::InOrder;
    bool backwards = false;
    int visitedIndex = 0;
};
