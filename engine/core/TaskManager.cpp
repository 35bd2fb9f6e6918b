#include "engine/core/TaskManager.h"

#include "engine/platform/Clock.h"

namespace QV
{

namespace
{
constexpr std::int64_t StatisticsIntervalMs = 1000;
}

TaskManager::TaskManager() : currentTime(GetMonotonicMs()) {}

TaskManager::~TaskManager()
{
    Clear();
}

void TaskManager::AddTask(const std::shared_ptr<iTask>& task)
{
    if (!task)
        return;
    tasks.Add(task);
    task->taskManager = this;
}

void TaskManager::RemoveTask(iTask* task)
{
    if (!tasks.Contains(task))
        return;
    task->taskManager = nullptr;
    task->OnRemoved();
    tasks.Remove(task);
}

void TaskManager::Clear()
{
    for (const auto& task : tasks.GetAll())
        RemoveTask(task.get());
}

void TaskManager::Frame()
{
    previousTime = std::exchange(currentTime, GetMonotonicMs());
    Step();
}

void TaskManager::ResetTiming()
{
    intervalStartTime = currentTime;
    intervalStartFrame = statistics.frameCount;
    statistics.averageMs = -1;
}

void TaskManager::Step()
{
    RunTasks(static_cast<int>(currentTime - previousTime));
}

void TaskManager::RunTasks(int ms)
{
    tasks.ForEach([ms](iTask& task) {
        if (!task.IsActive())
            return;
        if (!std::exchange(task.taskStarted, true))
            task.Start();
        task.Update(ms);
    });
    CountFrame();
}

void TaskManager::CountFrame()
{
    const std::int64_t elapsed = currentTime - intervalStartTime;
    const std::int64_t frames = statistics.frameCount - intervalStartFrame;
    if (elapsed >= StatisticsIntervalMs)
    {
        statistics = {.frameCount = statistics.frameCount,
                      .averageMs = frames > 0 ? static_cast<float>(elapsed) / static_cast<float>(frames) : -1};
        intervalStartTime = currentTime;
        intervalStartFrame = statistics.frameCount;
    }
    ++statistics.frameCount;
}

} // namespace QV
