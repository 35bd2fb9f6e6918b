#pragma once

#include "engine/core/BaseObject.h"
#include "engine/script/LuaObject.h"

class Object;

/// The script object of one shift, the Lua global "event". Its script class carries the shift's rules; this class gives
/// the hooks their defaults, ticks the script and warns it of a player who makes no progress.
class Event : public QV::BaseObject, public QV::LuaObject
{
public:
    Event();

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;

    /// Calls "onTick", then "onInactivity" for as long as the warning is due and has not been answered with true.
    void Update(int ms);
    void SetupChallenge();

    /// These three answer whether the script took the input.
    bool OnMouseMoved(float x, float y, bool leftButtonHeld);
    bool OnClick(Object* object);
    bool OnMouseUp(float x, float y);

private:
    static constexpr float NoWarning = -1;

    void CheckInactivity();

    /// From this part of the shift's time on, a progress at or below the second value is warned of.
    float inactivityWarningFraction = NoWarning;
    float inactivityWarningProgress = 0;
};
