#pragma once

#include "engine/scene/Modifier.h"
#include "source/cm/tasks/Actor.h"
#include "source/cm/tasks/ActorLink.h"
#include "source/cm/tasks/Timer.h"

#include <functional>

/// One thing that an actor does; by itself, a wait. Always owned by a std::shared_ptr.
///
/// A task has one of two drivers. Queued with Actor::AddTask, it is updated from its actor's tick. As a step of a
/// story it is ticked by the modifier tree, and `isScripted` keeps the actor's own pass off it. Either way the task
/// system starts, updates and ends it, and calls the virtual functions below; a task ends once, finished or cancelled.
class Task : public QV::Modifier
{
public:
    explicit Task(int durationMs = 0);

    static void RegisterLuaClass(QV::LuaState* state);

    TaskPtr SharedFromThis() { return QV::SharedFrom(this); }

    /// Null once the actor's node is gone.
    Actor* GetActor() const { return actor.Get(); }
    void SetActor(Actor* newActor) { actor = ActorLink(newActor); }
    /// The actor's node if it is a T, held for the caller.
    template <class T = QV::GameNode>
    QV::SmartPtr<T> GetActorAs() const
    {
        return dynamic_cast<T*>(actor.GetNode());
    }

    /// Asked when the task is queued; false refuses it.
    virtual bool OnAdd() { return true; }
    /// Where the actor is walked to before the task starts.
    virtual Target GetWorkTarget() const { return {}; }
    /// False cancels the task.
    virtual bool Start() { return true; }
    /// True from any of these three ends the task. Skip is asked after each Update while stories are being skipped.
    virtual bool Update(int ms) { return Step(ms); }
    virtual bool Step(int ms);
    virtual bool Skip() { return true; }
    virtual void OnFinish() {}
    /// Also called for a task that never started.
    virtual void OnCancel() {}

    /// A click while the task runs; true takes it.
    virtual bool Click(float /*x*/, float /*y*/) { return false; }
    /// The object that counts as hovered, wherever the pointer is, while the task runs.
    virtual QV::SmartPtr<Object> GetMouseOverObject() const { return nullptr; }

    // As a step of a modifier tree
    void EnsureClient() override;
    int Tick(int ms) override;
    void Finish() override;

    Timer timer;
    /// Called by the tasks that travel under native control, FlyToTask and NavigateToTask, when they finish.
    std::function<void()> finishCallback;
    /// False stops a skip at this task.
    bool skippable = true;
    /// For the scripts' own use.
    bool skipped = false;
    bool isScripted = false;

protected:
    /// How most hooks answer: only an explicit false means no.
    static bool IsNotRefused(const QV::LuaVar& result) { return !result.IsBool() || result.ToBool(); }

private:
    friend class TaskSystem;

    void SetActorFromLua(const QV::LuaVar& value);

    ActorLink actor;
    QV::WeakPtr<TaskSystem> taskSystem;
    /// Set when the finish or cancel hooks begin, since they may try to end the task again.
    bool ending = false;
};
