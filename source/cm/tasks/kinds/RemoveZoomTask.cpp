#include "source/cm/tasks/kinds/RemoveZoomTask.h"

#include "source/cm/level/Level.h"

RemoveZoomTask::RemoveZoomTask()
{
    SetLuaClass("RemoveZoomTask");
}

bool RemoveZoomTask::Start()
{
    if (Level* level = GetCurrentLevel())
        MoveCamera(*level, restoreFraming, {});
    return true;
}
