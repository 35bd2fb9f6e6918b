#include "engine/platform/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <time.h>

namespace QV
{

namespace
{

std::atomic<Clock*> replacement = nullptr;

template <class SystemClock>
std::int64_t ReadMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(SystemClock::now().time_since_epoch()).count();
}

} // namespace

Clock* SetClock(Clock* clock)
{
    return replacement.exchange(clock);
}

std::int64_t GetMonotonicMs()
{
    Clock* clock = replacement;
    return clock ? clock->MonotonicMs() : ReadMs<std::chrono::steady_clock>();
}

std::int64_t GetThreadProcessorMs()
{
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    constexpr std::int64_t nanosecondsPerMs = 1'000'000;
    constexpr std::int64_t msPerSecond = 1'000;
    return std::int64_t{spent.tv_sec} * msPerSecond + spent.tv_nsec / nanosecondsPerMs;
}

std::int64_t GetCalendarMs()
{
    Clock* clock = replacement;
    return clock ? clock->CalendarMs() : ReadMs<std::chrono::system_clock>();
}

std::int64_t GetCalendarSeconds()
{
    return GetCalendarMs() / 1000;
}

void SleepMs(std::int64_t ms)
{
    if (ms <= 0)
        std::this_thread::yield();
    else if (Clock* clock = replacement)
        clock->Sleep(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace QV
