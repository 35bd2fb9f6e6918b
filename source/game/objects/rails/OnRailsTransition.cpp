#include "source/game/objects/rails/OnRailsTransition.h"

void OnRailsTransition::Setup(const QV::LuaVar& description)
{
    Object::Setup(description);
    description.Read("enabled", enabled);
    description.Read("onRailsObject", onRailsObject);
    description.Read("waypointA", waypointA);
    description.Read("waypointB", waypointB);
    description.Read("enableReverseDirection", enableReverseDirection);

    if (description.Get("enableCustomMoveMode", true))
        moveMode = description.Get("customMoveMode", "Fly");
    if (description.Get("enableCustomMoveParams", true))
        move.emplace().Read(description, "custom");
    ReadClips(description);
}

void OnRailsTransition::ReadClips(const QV::LuaVar& description)
{
    flyClips.Read(description, {});
    const bool hasPreFly = description.Get("customPreFlyAnimEnabled", false);
    if (!hasPreFly)
        flyClips.preFly = Animation();
    if (description.Get("enableCustomPreFlyAnimation", false))
        preFlyAnimEnabled = hasPreFly;

    if (!description.Get("enableCustomFlyAnimation", false))
        flyClips.fly = Animation();

    if (description.Get("enableCustomPostFlyAnimation", false))
        postFlyAnimEnabled = description.Get("customPostFlyAnimEnabled", false);
    else
        flyClips.postFly = Animation();
}

bool OnRailsTransition::Links(const QV::utf8string& from, const QV::utf8string& to) const
{
    const bool forwards = from == waypointA && to == waypointB;
    const bool backwards = from == waypointB && to == waypointA;
    return enabled && (forwards || (enableReverseDirection && backwards));
}
