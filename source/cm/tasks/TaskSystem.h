#pragma once

#include "engine/scene/GameNode.h"
#include "source/cm/tasks/Actor.h"

#include <functional>
#include <memory>
#include <vector>

class TasksAnimation;

/// A level's scheduler of tasks and player of stories; scripts know it as the global "taskSystem".
///
/// A task is pending until its actor is free, then running until it is finished or cancelled, and then in neither
/// list. An actor that is not at the task's work target is walked there first. The script hooks of each step may call
/// back into any function here, and may destroy the actor.
class TaskSystem : public QV::GameNode
{
public:
    using TaskList = std::vector<TaskPtr>;
    using TaskPredicate = std::function<bool(Task*)>;
    using AnimationPtr = std::shared_ptr<TasksAnimation>;

    TaskSystem();
    ~TaskSystem() override;

    static void RegisterLuaClass(QV::LuaState* state);

    // Queuing. False for an empty handle and when the task's actor refuses it.
    bool AddTask(const TaskPtr& task);
    bool AddTaskAtFront(const TaskPtr& task);

    // The life of a task. The actor may be null.

    /// Updates the actor's current task, or lets it take a pending one.
    void UpdateActor(Actor* actor, int ms);
    /// False when it was vetoed or failed to start, and so is cancelled.
    bool StartTask(TaskPtr task, Actor* actor);
    /// True when the task is done.
    bool UpdateTask(Task* task, Actor* actor, int ms);
    /// Neither does anything to a task that has ended.
    void FinishTask(Task* task, Actor* actor);
    void CancelTask(Task* task, Actor* actor);
    /// Both cancel the pending tasks first, then the started ones.
    void CancelTasksFor(Actor* actor, bool walkOnly);
    void AbortWorkTasksFor(Actor* actor, Object* object);

    // Queries. A predicate may run scripts.

    /// In start order. Walk a copy when calling into the tasks.
    const TaskList& GetRunningTasks() const { return running; }
    const TaskList& GetPendingTasks() const { return pending; }
    /// The actor's first pending task that its script's "acceptsTask" accepts.
    TaskPtr FindPendingTaskFor(Actor* actor);
    /// Such a task is pending, or a story holds the actor. A running task does not count.
    bool HasAnyTaskFor(Actor* actor);
    /// The running tasks are searched before the pending ones.
    TaskPtr FindTask(const TaskPredicate& predicate) const;
    TaskPtr FindRunningTask(const TaskPredicate& predicate) const;
    TaskPtr FindPendingTask(const TaskPredicate& predicate) const;
    int CountTasks(const TaskPredicate& predicate, TaskList* found = nullptr, bool runningOnly = false) const;

    // Stories

    /// Advances the stories unless the level is paused.
    void Tick(int ms) override;
    /// An empty story, which begins with a later tick. `actors` is a table of the actors that it holds.
    AnimationPtr NewAnimation(const QV::LuaVar& description, const QV::LuaVar& actors);
    /// Has the script's "createAnimation" build the named story; empty when it does not.
    AnimationPtr CreateAnimation(const QV::utf8string& name, const QV::LuaVar& params = {},
                                 const QV::LuaVar& root = {});
    /// True when the trigger is one that asks for a story.
    bool HandleTrigger(const QV::utf8string& trigger, const QV::LuaVar& data);
    AnimationPtr GetScriptedAnimation(const QV::utf8string& name) const;
    /// The story goes with the next tick, and its running tasks are cancelled.
    void RemoveAnimation(const QV::utf8string& name);
    const std::vector<AnimationPtr>& GetAnimations() const { return animations; }
    /// Some story, begun or waiting, is exclusive or lists the actor.
    bool IsActorInAnimation(const Actor* actor) const;
    bool IsAnyAnimationSkippable() const;
    bool IsAnyAnimationNonSkippableOnFirstTime() const;
    /// Tells the script now that every story has finished, in place of when each does.
    void NotifyAnimationsFinished();
    /// Runs the story to its end at once. False when it does not get there; it then goes on as usual.
    bool SkipAnimation(AnimationPtr story);
    /// From the oldest on, up to the first that cannot be skipped.
    void SkipAnimations(bool onlyAutoSkippable);

    /// While set, every update of a task also asks it to skip.
    bool skipping = false;

private:
    friend class Actor;

    bool Accepts(const TaskPtr& task);
    void TakeNextTask(Actor& actor);
    bool WalkToWork(const Task& task, Actor& actor);
    void CancelMatching(Actor* actor, const TaskPredicate& predicate);
    bool RunStartHooks(const TaskPtr& task, Actor* actor);
    void Retire(const TaskPtr& task, Actor* actor);
    void ForgetActor(const Actor& actor);
    void CancelAbandonedTasks();
    void DropAnimation(const AnimationPtr& story);

    std::vector<AnimationPtr> animations;
    TaskList pending;
    TaskList running;
};
