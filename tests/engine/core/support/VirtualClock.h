#pragma once

#include "engine/platform/Clock.h"

#include <atomic>

namespace QV::Testing
{

/// The program's clock while it lives. Time passes only by Advance and by sleeping, which returns at once.
class VirtualClock : public Clock
{
public:
    /// 2024-05-06 12:00:00 UTC.
    static constexpr std::int64_t DefaultCalendarMs = 1'714'996'800'000;

    VirtualClock() : previous(SetClock(this)) {}
    ~VirtualClock() override { SetClock(previous); }

    void Advance(std::int64_t ms) { now += ms; }
    void SetCalendarMs(std::int64_t ms) { calendarOffset = ms - now; }
    std::int64_t GetSleptMs() const { return slept; }

    std::int64_t MonotonicMs() override { return now; }
    std::int64_t CalendarMs() override { return calendarOffset + now; }

    void Sleep(std::int64_t ms) override
    {
        slept += ms;
        Advance(ms);
    }

private:
    static constexpr std::int64_t StartMs = 1'000'000;

    std::atomic<std::int64_t> now = StartMs;
    std::atomic<std::int64_t> calendarOffset = DefaultCalendarMs - StartMs;
    std::atomic<std::int64_t> slept = 0;
    Clock* const previous;
};

} // namespace QV::Testing
