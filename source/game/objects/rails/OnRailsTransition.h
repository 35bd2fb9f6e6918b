#pragma once

#include "source/cm/world/Object.h"
#include "source/game/objects/rails/RailKeys.h"

#include <optional>

/// Changes how one object on rails travels from one waypoint to another. All three are given by name.
class OnRailsTransition : public Object
{
public:
    void Setup(const QV::LuaVar& description) override;

    /// False while it is not enabled.
    bool Links(const QV::utf8string& from, const QV::utf8string& to) const;

    QV::utf8string onRailsObject;

    // What replaces the object's own settings; empty where nothing does.
    std::optional<QV::utf8string> moveMode;
    std::optional<RailMoveParams> move;
    std::optional<bool> preFlyAnimEnabled;
    std::optional<bool> postFlyAnimEnabled;
    /// Those without a name leave the object's.
    RailFlyClips flyClips;

private:
    void ReadClips(const QV::LuaVar& description);

    bool enabled = true;
    QV::utf8string waypointA;
    QV::utf8string waypointB;
    bool enableReverseDirection = false;
};
