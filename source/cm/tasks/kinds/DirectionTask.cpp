#include "source/cm/tasks/kinds/DirectionTask.h"

#include "engine/script/LuaClass.h"

DirectionTask::DirectionTask(Facing direction) : direction(direction)
{
    SetLuaClass("DirectionTask");
}

void DirectionTask::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<DirectionTask, Task>(state, "DirectionTask").Property("direction", &DirectionTask::direction);
}

bool DirectionTask::Start()
{
    if (const auto character = GetActorAs<Character>())
        direction.ApplyTo(*character);
    return false;
}
