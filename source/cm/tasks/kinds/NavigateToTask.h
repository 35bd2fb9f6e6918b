#pragma once

#include "source/cm/tasks/Facing.h"
#include "source/cm/tasks/PathFollower.h"
#include "source/cm/tasks/Task.h"

/// Moves any object over the grid to a target at a fixed speed: a walk without states, clips, easing and queues. The
/// path is planned once. It fails to start without an object or a grid.
class NavigateToTask : public Task
{
public:
    /// The form that scripts get, which passes through blocked cells.
    NavigateToTask();
    /// Goes around blocked cells.
    explicit NavigateToTask(const Target& destination);

    static void RegisterLuaClass(QV::LuaState* state);

    bool Start() override;
    bool Step(int ms) override;
    void OnFinish() override;
    void OnCancel() override;

    /// In units a second.
    float navigateSpeed = 600;
    bool playDefaultOnFinish = true;
    Facing directionOnFinish = Character::Up;

private:
    Target target;
    std::uint32_t pathMask = 0;
    PathFollower path;
};
