#pragma once

#include "source/cm/tasks/Task.h"

/// Switches the look of a camera's viewfinder on or off: a bracket in each corner of the screen and a blinking "live"
/// sign. The effect outlasts the task.
class RecordingFXTask : public Task
{
public:
    RecordingFXTask();

    /// Reads "showFX".
    void Setup(const QV::LuaVar& description) override;
    bool Start() override;

private:
    bool showFX = true;
};
