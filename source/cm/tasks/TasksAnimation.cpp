#include "source/cm/tasks/TasksAnimation.h"

#include "engine/scene/AnimTree.h"
#include "engine/script/LuaClass.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/cm/tasks/Task.h"
#include "source/cm/tasks/TaskSystem.h"

#include <algorithm>

namespace
{

void CollectTasksFrom(const QV::ModifierList& list, std::vector<TaskPtr>& tasks)
{
    for (const QV::ModifierPtr& step : list)
    {
        CollectTasksFrom(step->GetContents(), tasks);
        if (TaskPtr task = std::dynamic_pointer_cast<Task>(step))
            tasks.push_back(std::move(task));
        CollectTasksFrom(step->GetSuccessors(), tasks);
    }
}

} // namespace

TasksAnimation::TasksAnimation()
{
    SetLuaClass("TasksAnimation");
}

void TasksAnimation::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<TasksAnimation, QV::ModifierGroup>(state, "TasksAnimation")
        .Setter("exclusive", &TasksAnimation::exclusive)
        .Setter("animSkippable", &TasksAnimation::animSkippable)
        .Setter("nonSkippableOnFirstTime", &TasksAnimation::nonSkippableOnFirstTime)
        .Setter("allowAutoSkip", &TasksAnimation::SetAllowAutoSkip)
        .Method("getActors", &TasksAnimation::GetActors);
}

void TasksAnimation::AddActor(Actor* actor)
{
    if (actor && std::ranges::find(actors, actor, &ActorLink::Get) == actors.end())
        actors.emplace_back(actor);
}

std::vector<Actor*> TasksAnimation::GetActors() const
{
    std::vector<Actor*> live;
    for (const ActorLink& link : actors)
    {
        if (Actor* actor = link.Get())
            live.push_back(actor);
    }
    return live;
}

bool TasksAnimation::HoldsActor(const Actor* actor) const
{
    return exclusive || (actor && std::ranges::find(actors, actor, &ActorLink::Get) != actors.end());
}

bool TasksAnimation::CanStart() const
{
    if (!exclusive)
        return std::ranges::none_of(GetActors(), &Actor::HasTasks);
    const TaskSystem* system = GetCurrentTaskSystem();
    return !system || system->GetRunningTasks().empty();
}

int TasksAnimation::TickChildren(int ms, int pass)
{
    // A removed story still begins, and ends when nothing is left in it, since scripts wait for these hooks. Being
    // cancelled, it runs none of its contents.
    if (!started && !CanStart())
        return ms;

    const QV::ModifierPtr self = SharedFromThis();
    if (!started)
        Begin();
    skipTimer.Update(ms);
    const int leftOver = ModifierGroup::TickChildren(ms, pass);
    QV::AnimTree::PruneChildren(*this);

    // A hook of this tick may have skipped the story to its end already.
    if (!HasContents() && !HasChildren() && !IsFinished())
    {
        Finish();
        if (!finishedNotified)
            TellTaskSystem("onAnimationFinished");
    }
    return leftOver;
}

void TasksAnimation::Begin()
{
    for (Actor* actor : GetActors())
        actorLocks.push_back(actor->Lock());
    started = true;
    TellTaskSystem("onAnimationStarted");
}

void TasksAnimation::Finish()
{
    SetStatus(Finished);
    actorLocks.clear();
}

void TasksAnimation::NotifyFinished()
{
    finishedNotified = true;
    TellTaskSystem("onAnimationFinished");
}

void TasksAnimation::TellTaskSystem(const char* hook)
{
    if (const QV::SmartPtr<TaskSystem> system = GetCurrentTaskSystem())
        system->CallHook(hook, this);
}

std::vector<TaskPtr> TasksAnimation::CollectTasks() const
{
    std::vector<TaskPtr> tasks;
    CollectTasksFrom(GetContents(), tasks);
    CollectTasksFrom(GetSuccessors(), tasks);
    return tasks;
}

bool TasksAnimation::HasNonSkippableTask() const
{
    return !std::ranges::all_of(CollectTasks(), &Task::skippable);
}

bool TasksAnimation::CanSkipNow() const
{
    return animSkippable && skipTimer.IsExpired() && !HasNonSkippableTask();
}
