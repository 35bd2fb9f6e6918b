#include "engine/framework/TaskManagerTimed.h"

#include "engine/platform/Clock.h"

#include <algorithm>

namespace QV
{

void TaskManagerTimed::SetMaxFps(int framesPerSecond)
{
    if (framesPerSecond >= 1)
        periodMs = 1000 / framesPerSecond;
}

void TaskManagerTimed::Step()
{
    if (const std::int64_t spare = periodMs - (currentTime - previousTime); spare > 0)
    {
        SleepMs(spare);
        currentTime = GetMonotonicMs();
    }

    const std::int64_t elapsed = currentTime - previousTime;
    statistics.shortestMs = std::min(statistics.shortestMs, elapsed);
    statistics.longestMs = std::max(statistics.longestMs, elapsed);
    RunTasks(static_cast<int>(std::min<std::int64_t>(elapsed, MaxStepMs)));
}

} // namespace QV
