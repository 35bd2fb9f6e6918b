#include "source/game/customers/EntertainTask.h"

#include "source/game/furniture/Table.h"

EntertainTask::EntertainTask()
{
    SetLuaClass("EntertainTask");
}

Target EntertainTask::GetWorkTarget() const
{
    const auto* table = dynamic_cast<const Table*>(GetWorkObject());
    return table ? Target(table->entertainPosition) : Target();
}
