#pragma once

#include "engine/core/geometry/Point.h"
#include "source/game/objects/rails/RailKeys.h"

/// What the description of an OnRailsObject says. Most members are named after their keys, less a leading "default".
struct RailSettings
{
    enum class HomeMode
    {
        Always,
        Never,
        Random,
        /// Any other text. It makes no detours either.
        Unknown,
    };

    /// `defaultClipName` serves the idle and flight clips that have no name of their own.
    void Read(const QV::LuaVar& description, const QV::utf8string& defaultClipName);

    /// The script starts it, and may do so in a story.
    bool enableMovementBeforeGameplay = false;
    bool hideObjectBeforeGameplay = false;
    /// It leaves for its backstage position when the shift is over.
    bool moveObjectAfterGameplay = false;
    QV::PointF backstagePosition;
    /// A click sets it going while its movement is off.
    bool enableOnClick = true;
    float startDelay = 0;

    /// "Fly", "Walk" or "Teleport".
    QV::utf8string moveMode = "Fly";
    RailMoveParams move;
    bool preFlyAnimEnabled = false;
    bool postFlyAnimEnabled = false;
    bool enableWaitOnWaypoints = true;
    RailIdleParams idle{.direction = "Prediction", .duration = {1000, 5000}};

    /// See RailPath.
    QV::utf8string sequenceMode = "In order";
    HomeMode homeMode = HomeMode::Random;
    /// The chance of a detour, in percent.
    int homeModeRandomness = 50;
    QV::utf8string homeWaypoint;
    QV::utf8string exitWaypoint;

    bool enableInteraction = false;
    QV::utf8string onClickAction = "Do nothing";
    /// The object that gets its clicks too, and the waypoint at which alone it does.
    QV::utf8string notifyOther;
    QV::utf8string notifyOnlyInWpt;
    QV::utf8string interactionSound;
    RailOccasionalSound occasionalSound{.enabled = true};

    Animation idleClip;
    RailFlyClips flyClips;
    Animation walkClip;
    Animation onClickClip;

private:
    void ReadLifeCycle(const QV::LuaVar& description);
    void ReadLegs(const QV::LuaVar& description);
    void ReadSequence(const QV::LuaVar& description);
    void ReadInteraction(const QV::LuaVar& description);
};
