#pragma once

#include "engine/core/ListenerList.h"
#include "engine/core/iTask.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace QV
{

/// Runs the per-frame tasks in the order in which they were added. Tasks may come and go during a frame: a new one
/// starts with the next frame, and a removed one is not updated again.
class TaskManager
{
public:
    /// The frame steps of the current second, and the average of the last complete one.
    struct Statistics
    {
        std::int64_t frameCount = 0;
        std::int64_t shortestMs = std::numeric_limits<std::int32_t>::max();
        std::int64_t longestMs = -1;
        float averageMs = -1;
    };

    TaskManager();
    virtual ~TaskManager();
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    void AddTask(const std::shared_ptr<iTask>& task);
    void RemoveTask(iTask* task);
    void Clear();

    /// Reads the clock and runs one step.
    void Frame();
    virtual void ResetTiming();

    bool IsRunningTasks() const { return tasks.IsWalking(); }

    /// The monotonic time of the frame that is running.
    std::int64_t GetCurrentTime() const { return currentTime; }

protected:
    /// Runs the tasks with the time since the previous frame.
    virtual void Step();
    void RunTasks(int ms);

    std::int64_t currentTime;
    std::int64_t previousTime = 0;
    Statistics statistics;

private:
    void CountFrame();

    ListenerList<std::shared_ptr<iTask>> tasks;
    std::int64_t intervalStartTime = 0;
    std::int64_t intervalStartFrame = 0;
};

} // namespace QV
