#pragma once

#include <cstdint>

namespace QV
{

/// The source of all time in the program. Tests replace it to run on virtual time.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual std::int64_t MonotonicMs() = 0;
    virtual std::int64_t CalendarMs() = 0;
    virtual void Sleep(std::int64_t ms) = 0;
};

/// Null brings back the system's clock. Returns the replacement that was in use, if any. The clock is not owned.
Clock* SetClock(Clock* clock);

/// Milliseconds from an arbitrary start; they never go back and never wrap.
std::int64_t GetMonotonicMs();
/// The processor time that the calling thread has spent, in milliseconds, which no replacement changes: for bounds on
/// how much work may take, which neither virtual time, a stopped process nor a busy machine moves.
std::int64_t GetThreadProcessorMs();
/// Since the start of 1970 (UTC).
std::int64_t GetCalendarMs();
std::int64_t GetCalendarSeconds();
void SleepMs(std::int64_t ms);

} // namespace QV
