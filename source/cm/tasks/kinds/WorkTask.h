#pragma once

#include "source/cm/tasks/Task.h"

class GridNodeLock;

/// The actor works at an object, until the task's duration is over or the object says that the work is done. What the
/// work does is up to the "onWork..." hooks of the level and the object; none is called once the object is gone.
class WorkTask : public Task
{
public:
    WorkTask();

    static void RegisterLuaClass(QV::LuaState* state);
    /// Reads "target" (the object) and "positionLock".
    void Setup(const QV::LuaVar& description) override;

    /// Null when there is none, or no longer.
    virtual Object* GetWorkObject() const { return workObject.Get(); }
    void SetWorkObject(Object* object);
    /// Keeps the target's grid cell locked for as long as this task exists.
    void SetPositionLock(const Target& target);

    bool OnAdd() override;
    Target GetWorkTarget() const override;
    /// The object's "onWorkStart" is asked only when the level's answers false.
    bool Start() override;
    bool Step(int ms) override;
    void OnFinish() override;
    void OnCancel() override;
    bool Click(float x, float y) override;
    QV::SmartPtr<Object> GetMouseOverObject() const override;

private:
    QV::WeakPtr<Object> workObject;
    std::shared_ptr<GridNodeLock> positionLock;
};

/// For the task system's searches.
bool IsWorkTaskForObject(const Task* task, const Object* object);
bool IsWorkTaskOfActor(const Task* task, const Actor* actor);
