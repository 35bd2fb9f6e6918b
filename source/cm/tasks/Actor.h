#pragma once

#include "engine/core/Lockable.h"
#include "engine/core/WeakPtr.h"
#include "source/cm/tasks/Target.h"

#include <memory>
#include <vector>

class Task;
class TaskSystem;

using TaskPtr = std::shared_ptr<Task>;
/// While any is held, the actor's own task pass stands still.
using ActorLock = QV::LockHandle;

/// Mixed into the nodes that perform tasks. The task system that was current at construction owns and schedules the
/// tasks; the virtual OnTask... functions are the defaults of the script hooks that it calls on the actor's table.
class Actor
{
public:
    Actor();
    /// The copy has no tasks and is not locked.
    Actor(const Actor& other);
    Actor& operator=(const Actor&) = delete;
    virtual ~Actor();

    /// Adds the hooks' defaults and "cancelTasks" to the Lua class of a node that mixes this in.
    static void BindLuaMembers(const QV::LuaVar& classTable);

    /// The node's own table: the override returns LuaObject's.
    virtual const QV::LuaVar& GetLuaTable() const = 0;
    virtual QV::PointF GetPosition() const = 0;
    /// Where another actor stands to work at this one.
    virtual Target GetWorkTarget() const = 0;
    virtual GridNode* GetWorkTargetCell() const { return GetWorkTarget().GetGridNode(); }

    /// Makes the task this actor's and queues it. It is returned even when it was refused, but the caller's handle is
    /// then its only owner.
    TaskPtr AddTask(const TaskPtr& task);
    TaskPtr AddTaskAtFront(const TaskPtr& task);
    /// Cancels the started tasks; the pending ones stay.
    void CancelTasks();
    /// To be called from the node's tick.
    virtual void UpdateTasks(int ms);

    /// Null once the level is gone, and for an actor that was made outside one.
    TaskSystem* GetTaskSystem() const { return taskSystem.Get(); }
    /// The started tasks, the current one first. The pending ones are known only to the task system.
    std::vector<TaskPtr> GetTasks() const;
    TaskPtr GetCurrentTask() const;
    bool HasTasks() const;
    /// No task has started, and none is pending that the script's "acceptsTask" accepts.
    bool IsIdle();

    bool IsLocked() const { return lock->IsLocked(); }
    [[nodiscard]] ActorLock Lock() { return ActorLock(lock); }

    /// Asked when a task of this actor is queued; false refuses it.
    virtual bool CheckNewTask(Task* task);
    // The defaults of the script hooks. The task is null when a script passes something else.
    virtual bool AcceptsTask(Task* task) const;
    virtual void OnTaskAssigned(Task* /*task*/) {}
    virtual bool OnTaskStart(Task* task);
    /// True ends the task.
    virtual bool OnTaskUpdate(Task* /*task*/, int /*ms*/) { return false; }
    virtual void OnTaskFinishing(Task* /*task*/) {}
    virtual void OnTaskFinished(Task* /*task*/) {}
    virtual void OnTaskCancel(Task* /*task*/) {}

    /// While false, the actor takes no pending task.
    bool acceptingTasks = true;

private:
    friend class TaskSystem;

    bool CallLuaOnTaskUpdate(Task* task, int ms);
    void RemoveTask(const Task* task);

    std::vector<std::weak_ptr<Task>> tasks;
    QV::WeakPtr<TaskSystem> taskSystem;
    std::shared_ptr<QV::Lockable> lock = std::make_shared<QV::Lockable>();
};
