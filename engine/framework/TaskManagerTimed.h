#pragma once

#include "engine/core/TaskManager.h"

namespace QV
{

/// Sleeps off the rest of each frame period, and never hands the tasks a step of more than MaxStepMs.
class TaskManagerTimed : public TaskManager
{
public:
    static constexpr int DefaultPeriodMs = 16;
    static constexpr int MaxStepMs = 100;

    /// A rate below 1 is ignored.
    void SetMaxFps(int framesPerSecond);

protected:
    void Step() override;

private:
    int periodMs = DefaultPeriodMs;
};

} // namespace QV
