#include "source/game/objects/rails/OnRailsWaypoint.h"

#include "source/cm/world/NodeSound.h"

namespace
{

constexpr RailDelay DefaultIdleMs{.min = 2000, .max = 5000};

} // namespace

OnRailsWaypoint::OnRailsWaypoint(float x, float y)
{
    SetLocation(x, y);
}

void OnRailsWaypoint::Setup(const QV::LuaVar& description)
{
    Object::Setup(description);
    description.Read("isEnabled", isEnabled);
    description.Read("pauseUntilClick", pauseUntilClick);
    description.Read("onArriveSound", onArriveSound);
    ReadIdle(description);
    ReadInteraction(description);

    isAction = description.Get("waypointType", "default") == "action";
    startClip = MakeRailClip(description, "start", {}, 1);
    description.Read("startAnimationWaitTime", startAnimationWaitTime);
    description.Read("actionSound", actionSound);
}

void OnRailsWaypoint::ReadIdle(const QV::LuaVar& description)
{
    if (description.Get("enableCustomIdleParams", false))
    {
        idle = {description.Get("idleFloor", 0.0f), description.Get("idleDirection", "Auto"), DefaultIdleMs};
        idle->duration.Read(description, "idleMinDuration", "idleMaxDuration");
    }
    if (description.Get("enableCustomIdleAnim", false))
        idleClip = MakeRailClip(description, "idle", {}, Animation::Endless);
}

void OnRailsWaypoint::ReadInteraction(const QV::LuaVar& description)
{
    if (description.Get("enableCustomInteractionParams", false))
        enableInteraction = description.Get("customEnableInteraction", false);
    description.Read("customOnClickAction", onClickAction);
    if (onClickAction == "Play animation")
        onClickClip = MakeRailClip(description, "onClick", {}, 1);
    description.Read("customInteractionSound", interactionSound);
    occasionalSound.Read(description, "custom");
}

void OnRailsWaypoint::PerformAction()
{
    if (!actionSound.empty())
        PlaySampleAtNode(this, actionSound);
    actionExhausted = true;
}
