#include "source/cm/tasks/kinds/WorkTask.h"

#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/Object.h"
#include "source/cm/world/grid/GridNode.h"

namespace
{

QV::LuaVar CallLevelHook(const char* hook, const WorkTask* task)
{
    const QV::SmartPtr<Level> level = GetCurrentLevel();
    return level ? level->CallHook(hook, task) : QV::LuaVar();
}

} // namespace

WorkTask::WorkTask()
{
    SetLuaClass("WorkTask");
}

void WorkTask::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<WorkTask, Task>(state, "WorkTask").Getter("workObject", &WorkTask::GetWorkObject);
}

void WorkTask::Setup(const QV::LuaVar& description)
{
    Task::Setup(description);
    if (Object* object = Target(description.GetField("target")).GetObject())
        SetWorkObject(object);
    SetPositionLock(Target(description.GetField("positionLock")));
}

void WorkTask::SetWorkObject(Object* object)
{
    workObject = object;
}

void WorkTask::SetPositionLock(const Target& target)
{
    if (const GridNode* cell = target.GetGridNode())
        positionLock = std::make_shared<GridNodeLock>(GridNodeLock::Kind::Position, cell->GetCol(), cell->GetRow());
}

bool WorkTask::OnAdd()
{
    const QV::SmartPtr<Object> object = GetWorkObject();
    return !object || IsNotRefused(object->CallHook("onAddWorkTaskOn", this));
}

Target WorkTask::GetWorkTarget() const
{
    const Object* object = workObject.Get();
    return object ? object->GetWorkTarget() : Target();
}

bool WorkTask::Start()
{
    const auto object = workObject.Lock();
    if (!object)
        return false;
    if (IsNotRefused(CallLevelHook("onWorkStart", this)))
        return true;

    const QV::LuaVar result = object->CallHook("onWorkStart", this);
    if (const auto worker = GetActorAs())
        worker->CallHook("onActorWorkStart", this, result);
    return IsNotRefused(result);
}

bool WorkTask::Step(int ms)
{
    const auto object = workObject.Lock();
    if (!object)
        return true;
    const bool timeIsUp = Task::Step(ms);
    return object->CallOnWorkUpdate(this, ms) || timeIsUp;
}

void WorkTask::OnFinish()
{
    const auto object = workObject.Lock();
    if (!object)
        return;
    CallLevelHook("onWorkFinish", this);
    object->CallHook("onWorkFinish", this);
    if (const auto worker = GetActorAs())
        worker->CallHook("onActorWorkFinish", this);
}

void WorkTask::OnCancel()
{
    if (const auto object = workObject.Lock())
        object->CallHook("onWorkCancel", this);
}

bool WorkTask::Click(float x, float y)
{
    const auto object = workObject.Lock();
    return object && object->CallHook("onWorkClick", this, x, y);
}

QV::SmartPtr<Object> WorkTask::GetMouseOverObject() const
{
    const auto object = workObject.Lock();
    return object && object->GetLuaTable().GetField("blockInputDuringWork") ? object : nullptr;
}

bool IsWorkTaskForObject(const Task* task, const Object* object)
{
    const auto* work = dynamic_cast<const WorkTask*>(task);
    return work && work->GetWorkObject() == object;
}

bool IsWorkTaskOfActor(const Task* task, const Actor* actor)
{
    return dynamic_cast<const WorkTask*>(task) && task->GetActor() == actor;
}
