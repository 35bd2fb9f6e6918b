#include "source/cm/level/Event.h"

#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/Object.h"

using namespace QV;

Event::Event()
{
    SetLuaClass("Event");
}

void Event::RegisterLuaClass(LuaState* state)
{
    LuaClass<Event, LuaObject> luaClass(state, "Event");
    luaClass.Function("onClick", [] { return false; });
    for (const char* hook :
         {"onShiftStart", "onShiftClose", "onShiftFinish", "onShiftPendingFinish", "onStep", "getProductNames"})
    {
        luaClass.Function(hook, [] {});
    }
}

void Event::Setup(const LuaVar& description)
{
    LuaObject::Setup(description);
    description.Read("inactivityWarningFraction", inactivityWarningFraction);
    description.Read("inactivityWarningProgress", inactivityWarningProgress);
}

void Event::Update(int ms)
{
    // A hook may have the level replace this event.
    const auto self = SharedFrom(this);

    CallHook("onTick", ms);
    if (inactivityWarningFraction >= 0)
        CheckInactivity();
}

void Event::CheckInactivity()
{
    const Level* level = GetCurrentLevel();
    if (!level)
        return;

    const float fraction = level->GetElapsedTimeFraction();
    const bool isDue =
        fraction >= inactivityWarningFraction && CallHook("getProgress").ToFloat() <= inactivityWarningProgress;
    if (isDue && CallHook("onInactivity", fraction))
        inactivityWarningFraction = NoWarning;
}

void Event::SetupChallenge()
{
    CallHook("setupChallenge");
}

bool Event::OnMouseMoved(float x, float y, bool leftButtonHeld)
{
    return CallHook("onMouseMoved", x, y, leftButtonHeld).ToBool();
}

bool Event::OnClick(Object* object)
{
    return CallHook("onClick", object).ToBool();
}

bool Event::OnMouseUp(float x, float y)
{
    return CallHook("onMouseUp", x, y).ToBool();
}
