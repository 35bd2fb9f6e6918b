#include "source/cm/tasks/TaskSystem.h"

#include "engine/core/KeepAlive.h"
#include "engine/script/LuaClass.h"
#include "source/cm/tasks/TasksAnimation.h"
#include "source/cm/tasks/kinds/WalkToTask.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/cm/world/Object.h"

namespace
{

/// Bounds one pass against a script that answers every refused start with another task.
constexpr int MaxStartsPerPass = 999;

/// Any hook may drop the last reference to the actor.
[[nodiscard]] QV::SmartPtr<QV::GameNode> Hold(Actor* actor)
{
    return ActorLink(actor).GetNode();
}

void CallActorHook(const Actor* actor, const char* hook, const Task* task)
{
    if (actor)
        actor->GetLuaTable().CallMethod(hook, task);
}

/// By position and with the task held, because the predicate may change the list.
TaskPtr FindIn(const TaskSystem::TaskList& list, const TaskSystem::TaskPredicate& predicate)
{
    for (std::size_t index = 0; index < list.size(); ++index)
    {
        if (TaskPtr task = list[index]; predicate(task.get()))
            return task;
    }
    return nullptr;
}

template <bool (TaskSystem::*Add)(const TaskPtr&)>
TaskPtr AddFromLua(TaskSystem& self, const QV::LuaVar& value)
{
    const TaskPtr task = std::dynamic_pointer_cast<Task>(QV::Modifier::FromLuaValue(value));
    return (self.*Add)(task) ? task : nullptr;
}

} // namespace

TaskSystem::TaskSystem() : GameNode("TASKSYSTEM")
{
    SetLuaClass("TaskSystem");
}

TaskSystem::~TaskSystem() = default;

void TaskSystem::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<TaskSystem, QV::GameNode>(state, "TaskSystem")
        .Property("skipping", &TaskSystem::skipping)
        .Method("addTask", AddFromLua<&TaskSystem::AddTask>)
        .Method("addTaskAtFront", AddFromLua<&TaskSystem::AddTaskAtFront>)
        .Method("hasTaskFor", [](TaskSystem& self, Actor* actor) { return self.FindPendingTaskFor(actor) != nullptr; })
        .Method("hasAnyTaskFor", &TaskSystem::HasAnyTaskFor)
        .Method("cancelAllTasksFor", [](TaskSystem& self, Actor* actor) { self.CancelTasksFor(actor, false); })
        .Method("abortWorkTasksFor", &TaskSystem::AbortWorkTasksFor)
        .Method("cancelTask",
                [](TaskSystem& self, Task* task) { self.CancelTask(task, task ? task->GetActor() : nullptr); })
        .Method("newAnimation", &TaskSystem::NewAnimation)
        .Method("handleTrigger", &TaskSystem::HandleTrigger)
        .Method("getScriptedAnimation", &TaskSystem::GetScriptedAnimation)
        .Method("removeAnimation", &TaskSystem::RemoveAnimation);
}

bool TaskSystem::AddTask(const TaskPtr& task)
{
    const auto self = QV::KeepAlive(this);
    if (!Accepts(task))
        return false;
    pending.push_back(task);
    return true;
}

bool TaskSystem::AddTaskAtFront(const TaskPtr& task)
{
    const auto self = QV::KeepAlive(this);
    if (!Accepts(task))
        return false;
    pending.insert(pending.begin(), task);
    return true;
}

bool TaskSystem::Accepts(const TaskPtr& task)
{
    if (!task)
        return false;
    const auto held = task->GetActorAs();
    return !held || task->GetActor()->CheckNewTask(task.get());
}

void TaskSystem::UpdateActor(Actor* actor, int ms)
{
    const TaskPtr current = actor->GetCurrentTask();
    if (current ? current->isScripted : pending.empty())
        return;

    const auto self = QV::KeepAlive(this);
    const auto held = Hold(actor);
    if (!current)
        TakeNextTask(*actor);
    else if (UpdateTask(current.get(), actor, ms))
        FinishTask(current.get(), actor);
}

void TaskSystem::TakeNextTask(Actor& actor)
{
    if (IsActorInAnimation(&actor))
        return;
    for (int attempt = 0; attempt < MaxStartsPerPass && actor.acceptingTasks && !actor.HasTasks(); ++attempt)
    {
        const TaskPtr candidate = FindPendingTaskFor(&actor);
        if (!candidate)
            return;
        // Behind a walk the task stays pending, and is taken again on arrival.
        if (!WalkToWork(*candidate, actor))
            StartTask(candidate, &actor);
    }
}

bool TaskSystem::WalkToWork(const Task& task, Actor& actor)
{
    const Target target = task.GetWorkTarget();
    if (!target.IsValid() || target.GetPosition() == actor.GetPosition())
        return false;
    return StartTask(std::make_shared<WalkToTask>(target), &actor);
}

bool TaskSystem::StartTask(TaskPtr task, Actor* actor)
{
    if (!task || task->ending)
        return false;
    const auto self = QV::KeepAlive(this);
    const auto held = Hold(actor);

    task->SetActor(actor);
    if (actor)
        actor->tasks.push_back(task);

    const bool started = RunStartHooks(task, actor);
    if (started)
    {
        running.push_back(task);
        std::erase(pending, task);
    }
    else
        CancelTask(task.get(), actor);

    skipping = skipping && task->skippable;
    return started;
}

// Each of the hooks may end the task itself.
bool TaskSystem::RunStartHooks(const TaskPtr& task, Actor* actor)
{
    CallActorHook(actor, "onTaskAssigned", task.get());
    if (task->ending || CallHook("onTaskStart", task))
        return false;
    if (task->ending || !task->Start() || task->ending)
        return false;
    CallActorHook(actor, "onTaskStart", task.get());
    return !task->ending;
}

bool TaskSystem::UpdateTask(Task* task, Actor* actor, int ms)
{
    const auto self = QV::KeepAlive(this);
    const auto held = task->GetActorAs();

    const bool doneForActor = actor && actor->CallLuaOnTaskUpdate(task, ms);
    const bool done = task->ending || task->Update(ms);
    const bool skipped = task->ending || (skipping && task->Skip());
    return doneForActor || done || skipped;
}

void TaskSystem::FinishTask(Task* task, Actor* actor)
{
    if (!task || std::exchange(task->ending, true))
        return;
    const auto self = QV::KeepAlive(this);
    const auto heldActor = Hold(actor);
    const TaskPtr heldTask = task->SharedFromThis();

    CallActorHook(actor, "onTaskFinishing", task);
    CallHook("onTaskFinish", task);
    task->OnFinish();
    CallActorHook(actor, "onTaskFinished", task);
    Retire(heldTask, actor);
}

void TaskSystem::CancelTask(Task* task, Actor* actor)
{
    if (!task || std::exchange(task->ending, true))
        return;
    const auto self = QV::KeepAlive(this);
    const auto heldActor = Hold(actor);
    const TaskPtr heldTask = task->SharedFromThis();

    task->OnCancel();
    CallActorHook(actor, "onTaskCancel", task);
    CallHook("onTaskCancel", task);
    Retire(heldTask, actor);
}

void TaskSystem::Retire(const TaskPtr& task, Actor* actor)
{
    if (actor)
        actor->RemoveTask(task.get());
    task->ending = true;
    task->SetCancelled(true);
    task->SetStatus(Task::Finished);
    std::erase(running, task);
    std::erase(pending, task);
}

// The actor is being destroyed, so no hook may see it. The steps of a story go on without it.
void TaskSystem::ForgetActor(const Actor& actor)
{
    for (const TaskPtr& task : actor.GetTasks())
    {
        if (!task->isScripted || !task->GetParent())
            Retire(task, nullptr);
    }
}

// A script can also stop a task as it would any modifier: remove it, or the group that it runs in.
void TaskSystem::CancelAbandonedTasks()
{
    const auto isAbandoned = [](const Task* task) {
        return !task->ending && (task->IsCancelled() || (task->IsStarted() && !task->GetParent()));
    };
    while (const TaskPtr task = FindTask(isAbandoned))
        CancelTask(task.get(), task->GetActor());
    std::erase_if(pending, [](const TaskPtr& task) { return task->IsFinished(); });
}

void TaskSystem::CancelTasksFor(Actor* actor, bool walkOnly)
{
    if (actor)
        CancelMatching(actor, [walkOnly](Task* task) { return !walkOnly || dynamic_cast<WalkToTask*>(task); });
}

void TaskSystem::AbortWorkTasksFor(Actor* actor, Object* object)
{
    const QV::SmartPtr<Object> held = object ? QV::KeepAlive(object) : nullptr;
    CancelMatching(actor, [object](Task* task) { return IsWorkTaskForObject(task, object); });
}

void TaskSystem::CancelMatching(Actor* actor, const TaskPredicate& predicate)
{
    const auto self = QV::KeepAlive(this);
    const auto held = Hold(actor);

    const auto matches = [&](Task* task) { return !task->ending && task->GetActor() == actor && predicate(task); };
    while (const TaskPtr task = FindPendingTask(matches))
        CancelTask(task.get(), actor);

    for (const TaskPtr& task : actor ? actor->GetTasks() : TaskList())
    {
        if (predicate(task.get()))
            CancelTask(task.get(), actor);
    }
}

TaskPtr TaskSystem::FindPendingTaskFor(Actor* actor)
{
    if (!actor)
        return nullptr;
    return FindPendingTask([actor](Task* task) {
        return task->GetActor() == actor && !task->ending && !task->IsOver() &&
               actor->GetLuaTable().CallMethod("acceptsTask", task);
    });
}

bool TaskSystem::HasAnyTaskFor(Actor* actor)
{
    return FindPendingTaskFor(actor) || IsActorInAnimation(actor);
}

TaskPtr TaskSystem::FindTask(const TaskPredicate& predicate) const
{
    const TaskPtr task = FindRunningTask(predicate);
    return task ? task : FindPendingTask(predicate);
}

TaskPtr TaskSystem::FindRunningTask(const TaskPredicate& predicate) const
{
    return FindIn(running, predicate);
}

TaskPtr TaskSystem::FindPendingTask(const TaskPredicate& predicate) const
{
    return FindIn(pending, predicate);
}

int TaskSystem::CountTasks(const TaskPredicate& predicate, TaskList* found, bool runningOnly) const
{
    int count = 0;
    const auto visit = [&](Task* task) {
        if (!predicate(task))
            return false;
        ++count;
        if (found)
            found->push_back(task->SharedFromThis());
        return false;
    };
    FindRunningTask(std::ref(visit));
    if (!runningOnly)
        FindPendingTask(std::ref(visit));
    return count;
}
