#pragma once

#include "source/cm/world/Object.h"
#include "source/game/objects/rails/RailKeys.h"

#include <optional>

/// A named place that objects on rails travel to. It may replace how they rest, look, sound and answer clicks there.
class OnRailsWaypoint : public Object
{
public:
    static constexpr int NotOnPath = -1;
    /// The index of a home or an exit.
    static constexpr int BesidePath = 0;

    explicit OnRailsWaypoint(float x = 0, float y = 0);

    void Setup(const QV::LuaVar& description) override;

    /// An object that walks here performs the action, and then leaves for its exit.
    bool HasPendingAction() const { return isAction && !actionExhausted; }
    void PerformAction();

    /// Its place on the path of the object that took it last, from 1.
    int index = NotOnPath;
    bool isEnabled = true;
    bool pauseUntilClick = false;
    QV::utf8string onArriveSound;

    // What replaces the object's own settings; empty or without a name where nothing does.
    std::optional<RailIdleParams> idle;
    Animation idleClip;
    std::optional<bool> enableInteraction;
    /// These two count only while the interaction is enabled here.
    QV::utf8string onClickAction = "Go home";
    Animation onClickClip;
    QV::utf8string interactionSound;
    RailOccasionalSound occasionalSound;

    bool isAction = false;
    bool actionExhausted = false;
    /// Plays before each action, which follows after the wait (ms).
    Animation startClip;
    int startAnimationWaitTime = 1000;

private:
    void ReadIdle(const QV::LuaVar& description);
    void ReadInteraction(const QV::LuaVar& description);

    QV::utf8string actionSound;
};
