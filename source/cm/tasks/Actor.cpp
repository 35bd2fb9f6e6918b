#include "source/cm/tasks/Actor.h"

#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/WorkTask.h"

Actor::Actor() : taskSystem(GetCurrentTaskSystem()) {}

Actor::Actor(const Actor& other) : acceptingTasks(other.acceptingTasks), taskSystem(other.taskSystem) {}

Actor::~Actor()
{
    if (const auto system = taskSystem.Lock())
        system->ForgetActor(*this);
}

void Actor::BindLuaMembers(const QV::LuaVar& classTable)
{
    QV::LuaClass<Actor>(classTable)
        .Method("acceptsTask", &Actor::AcceptsTask)
        .Method("onTaskAssigned", &Actor::OnTaskAssigned)
        .Method("onTaskStart", &Actor::OnTaskStart)
        .Method("default_onTaskUpdate", &Actor::OnTaskUpdate)
        .Method("onTaskFinishing", &Actor::OnTaskFinishing)
        .Method("onTaskFinished", &Actor::OnTaskFinished)
        .Method("onTaskCancel", &Actor::OnTaskCancel)
        .Method("cancelTasks", &Actor::CancelTasks);
}

TaskPtr Actor::AddTask(const TaskPtr& task)
{
    if (task)
        task->SetActor(this);
    if (const auto system = taskSystem.Lock())
        system->AddTask(task);
    return task;
}

TaskPtr Actor::AddTaskAtFront(const TaskPtr& task)
{
    if (task)
        task->SetActor(this);
    if (const auto system = taskSystem.Lock())
        system->AddTaskAtFront(task);
    return task;
}

void Actor::CancelTasks()
{
    const auto system = taskSystem.Lock();
    if (!system)
        return;
    const ActorLink self(this);
    for (const TaskPtr& task : GetTasks())
        system->CancelTask(task.get(), self.Get());
}

void Actor::UpdateTasks(int ms)
{
    if (const auto system = taskSystem.Lock(); system && !IsLocked())
        system->UpdateActor(this, ms);
}

std::vector<TaskPtr> Actor::GetTasks() const
{
    std::vector<TaskPtr> live;
    for (const auto& entry : tasks)
    {
        if (TaskPtr task = entry.lock())
            live.push_back(std::move(task));
    }
    return live;
}

TaskPtr Actor::GetCurrentTask() const
{
    for (const auto& entry : tasks)
    {
        if (TaskPtr task = entry.lock())
            return task;
    }
    return nullptr;
}

bool Actor::HasTasks() const
{
    return GetCurrentTask() != nullptr;
}

bool Actor::IsIdle()
{
    const auto system = taskSystem.Lock();
    return !HasTasks() && !(system && system->FindPendingTaskFor(this));
}

bool Actor::CheckNewTask(Task* task)
{
    if (Level* level = GetCurrentLevel())
        level->OnTaskAdded(*task);
    return task->OnAdd();
}

bool Actor::AcceptsTask(Task* task) const
{
    return acceptingTasks && task && task->GetActor() == this;
}

bool Actor::OnTaskStart(Task* task)
{
    Level* level = GetCurrentLevel();
    if (auto* work = dynamic_cast<WorkTask*>(task); work && level)
        level->OnWorkTaskStarted(*work);
    return false;
}

bool Actor::CallLuaOnTaskUpdate(Task* task, int ms)
{
    const QV::LuaVar hook = GetLuaTable().GetField("onTaskUpdate");
    return hook ? hook(GetLuaTable(), task, ms).ToBool() : OnTaskUpdate(task, ms);
}

void Actor::RemoveTask(const Task* task)
{
    std::erase_if(tasks, [task](const auto& entry) { return entry.expired() || entry.lock().get() == task; });
}
