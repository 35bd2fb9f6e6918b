#pragma once

#include "source/cm/tasks/Facing.h"
#include "source/cm/tasks/Task.h"

/// Turns a character. It takes no time at all, by failing its start: scripts see it cancelled, never finished.
class DirectionTask : public Task
{
public:
    explicit DirectionTask(Facing direction = Character::Down);

    static void RegisterLuaClass(QV::LuaState* state);

    bool Start() override;

private:
    Facing direction;
};
