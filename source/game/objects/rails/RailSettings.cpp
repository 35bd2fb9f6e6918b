#include "source/game/objects/rails/RailSettings.h"

#include "engine/core/Numeric.h"

#include <algorithm>

using namespace QV;

void RailSettings::Read(const LuaVar& description, const utf8string& defaultClipName)
{
    ReadLifeCycle(description);
    ReadLegs(description);
    ReadSequence(description);
    ReadInteraction(description);

    idleClip = MakeRailClip(description, "idle", defaultClipName, Animation::Endless);
    flyClips.Read(description, defaultClipName);
    walkClip = MakeRailClip(description, "walk", {}, Animation::Endless);
}

void RailSettings::ReadLifeCycle(const LuaVar& description)
{
    description.Read("enableMovementBeforeGameplay", enableMovementBeforeGameplay);
    description.Read("hideObjectBeforeGameplay", hideObjectBeforeGameplay);
    description.Read("moveObjectAfterGameplay", moveObjectAfterGameplay);
    FindRailKey(description, "objectBackstagePosition.x").TryGet(backstagePosition.x);
    FindRailKey(description, "objectBackstagePosition.y").TryGet(backstagePosition.y);
    description.Read("enableOnClick", enableOnClick);
    description.Read("startDelay", startDelay);
}

void RailSettings::ReadLegs(const LuaVar& description)
{
    description.Read("defaultMoveMode", moveMode);
    move.Read(description, "default");
    description.Read("defaultPreFlyAnimEnabled", preFlyAnimEnabled);
    description.Read("defaultPostFlyAnimEnabled", postFlyAnimEnabled);

    description.Read("enableWaitOnWaypoints", enableWaitOnWaypoints);
    idle.floor = std::trunc(description.Get("defaultIdleFloor", idle.floor));
    description.Read("defaultIdleDirection", idle.direction);
    idle.duration.Read(description, "defaultMinIdleDuration", "defaultMaxIdleDuration");
}

void RailSettings::ReadSequence(const LuaVar& description)
{
    description.Read("sequenceMode", sequenceMode);
    description.Read("homeWaypoint", homeWaypoint);
    description.Read("exitWaypoint", exitWaypoint);
    homeModeRandomness = std::clamp(description.Get("homeModeRandomness", homeModeRandomness), 0, 100);
    if (description.GetField("homeMode").IsString())
        homeMode = description.GetEnumField("homeMode", {"Always", "Never", "Random"}, HomeMode::Unknown);

    if (homeWaypoint.empty())
        homeMode = HomeMode::Never;
    // Level data writes a randomness of 0 for "no chance involved", whatever the mode says.
    if (homeModeRandomness == 0)
        homeMode = HomeMode::Always;
}

void RailSettings::ReadInteraction(const LuaVar& description)
{
    description.Read("defaultEnableInteraction", enableInteraction);
    description.Read("defaultOnClickAction", onClickAction);
    if (enableInteraction)
        onClickClip = MakeRailClip(description, "onClick", {}, 1);
    description.Read("notifyOther", notifyOther);
    description.Read("notifyOnlyInWpt", notifyOnlyInWpt);
    description.Read("defaultInteractionSound", interactionSound);
    occasionalSound.Read(description, "default");
}
