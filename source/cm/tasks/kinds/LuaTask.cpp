#include "source/cm/tasks/kinds/LuaTask.h"

#include "engine/script/LuaClass.h"
#include "source/cm/world/Object.h"

LuaTask::LuaTask() : ScriptStartedTask("LuaTask") {}

void LuaTask::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<LuaTask, Task>(state, "LuaTask").Property("animName", &LuaTask::animName);
}

void LuaTask::Setup(const QV::LuaVar& description)
{
    Task::Setup(description);
    for (const char* hook : {"start", "update", "finish", "cancel", "click"})
        GetLuaTable().ImportFunctionField(description, hook);
}

Target LuaTask::GetWorkTarget() const
{
    return Target(CallHook("getWorkTarget"));
}

bool LuaTask::Update(int ms)
{
    return CallHook("update", ms).ToBool();
}

bool LuaTask::Skip()
{
    return IsNotRefused(CallHook("skip"));
}

void LuaTask::OnFinish()
{
    // Without a "finish" of its own this reaches Task::Finish, which finds the task ending already.
    CallHook("finish");
}

bool LuaTask::Click(float x, float y)
{
    return CallHook("click", x, y).ToBool();
}

QV::SmartPtr<Object> LuaTask::GetMouseOverObject() const
{
    return CallHook("getMouseOverObject").ToObject<Object>();
}
