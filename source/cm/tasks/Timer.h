#pragma once

#include "engine/core/BaseObject.h"
#include "engine/script/LuaObject.h"

/// Counts milliseconds up towards a duration. Its time may run past the end, and expiry is worked out on demand.
/// It can be a plain member: a copy takes the three values and has a Lua table of its own.
class Timer : public QV::BaseObject, public QV::LuaObject
{
public:
    static constexpr int Infinite = -1;

    explicit Timer(int duration = 0, int time = 0, bool active = true);
    Timer(const Timer& other);
    Timer& operator=(const Timer& other);

    static void RegisterLuaClass(QV::LuaState* state);

    /// Advances a running timer. True only on the update that crosses the end, which a duration of 0 never has:
    /// ask IsExpired for "done".
    bool Update(int ms);
    void Reset() { time = 0; }
    void SetInfinite() { duration = Infinite; }
    /// Carries the overshoot into the next period.
    void SubtractDuration();
    /// Takes whole periods off while the time is beyond the duration, and returns how many.
    int CountAndSubtractPeriods();

    bool IsExpired() const { return duration >= 0 && time >= duration; }
    bool IsInfinite() const { return duration < 0; }
    bool IsRunning() const { return active && !IsInfinite(); }
    int GetDuration() const { return duration; }
    int GetClampedTime() const;
    /// Both are 1 unless the duration is above 0.
    float GetFraction() const;
    float GetClampedFraction() const;
    /// Both are 0 for an infinite timer.
    int GetTimeLeft() const;
    int GetClampedTimeLeft() const;

    /// Any negative value is infinite.
    int duration;
    int time;
    bool active;
};
