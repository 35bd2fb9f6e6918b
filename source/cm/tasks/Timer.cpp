#include "source/cm/tasks/Timer.h"

#include "engine/core/Numeric.h"
#include "engine/script/LuaClass.h"

#include <algorithm>

namespace
{

// A story is skipped in steps of hours, which add up to more than an int holds.
int AddSaturating(int value, double change)
{
    return QV::Truncate(value + change);
}

} // namespace

Timer::Timer(int duration, int time, bool active) : duration(duration), time(time), active(active)
{
    SetLuaClass("Timer");
}

Timer::Timer(const Timer& other) : Timer(other.duration, other.time, other.active) {}

Timer& Timer::operator=(const Timer& other)
{
    duration = other.duration;
    time = other.time;
    active = other.active;
    return *this;
}

void Timer::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<Timer, QV::LuaObject>(state, "Timer")
        .Property("duration", &Timer::duration)
        .Property("active", &Timer::active)
        .Getter("expired", &Timer::IsExpired)
        .Getter("fraction", &Timer::GetFraction)
        .Getter("clampedFraction", &Timer::GetClampedFraction)
        .Getter("time", &Timer::time)
        .Getter("clampedTime", &Timer::GetClampedTime)
        .Getter("timeLeft", &Timer::GetTimeLeft)
        .Getter("clampedTimeLeft", &Timer::GetClampedTimeLeft)
        .Getter("running", &Timer::IsRunning)
        .Getter("infinite", &Timer::IsInfinite)
        .Method("update", &Timer::Update)
        .Method("reset", &Timer::Reset)
        .Method("setInfinite", &Timer::SetInfinite);
}

bool Timer::Update(int ms)
{
    if (!IsRunning())
        return false;
    const bool wasExpired = IsExpired();
    time = AddSaturating(time, ms);
    return !wasExpired && IsExpired();
}

void Timer::SubtractDuration()
{
    time = AddSaturating(time, -static_cast<double>(duration));
}

int Timer::CountAndSubtractPeriods()
{
    if (duration <= 0 || time <= duration)
        return 0;
    const int periods = (time - 1) / duration;
    time -= periods * duration;
    return periods;
}

int Timer::GetClampedTime() const
{
    return IsInfinite() ? time : std::min(time, duration);
}

float Timer::GetFraction() const
{
    return duration > 0 ? static_cast<float>(time) / static_cast<float>(duration) : 1;
}

float Timer::GetClampedFraction() const
{
    return std::min(GetFraction(), 1.0f);
}

int Timer::GetTimeLeft() const
{
    return IsInfinite() ? 0 : AddSaturating(duration, -static_cast<double>(time));
}

int Timer::GetClampedTimeLeft() const
{
    return std::max(GetTimeLeft(), 0);
}
