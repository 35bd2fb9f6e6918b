// The work that is done at an object, and the order that it shows.

#include "engine/core/Services.h"
#include "engine/script/ObjectFactory.h"
#include "source/cm/level/Level.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/cm/world/Object.h"
#include "source/cm/world/iOrder.h"

#include <algorithm>

namespace
{

void TellLevel(void (Level::*listener)(WorkTask&), WorkTask* task)
{
    if (Level* level = GetCurrentLevel(); level && task)
        (level->*listener)(*task);
}

} // namespace

bool Object::OnWorkStart(WorkTask* task)
{
    if (Level* level = GetCurrentLevel())
        ReportRestockHint(*level);
    TellLevel(&Level::OnObjectWorkStarted, task);
    return true;
}

// Work here refills the object that "notifyObjectId" names: the player has understood the hint when that needs it.
void Object::ReportRestockHint(Level& level) const
{
    QV::utf8string name;
    const Object* refilled = GetLuaTable().Read("notifyObjectId", name) ? level.GetObject(name) : nullptr;
    if (refilled && refilled->UsesStock() && refilled->GetDisplayStock() < refilled->GetMaxStock())
        level.OnSuccessfulSequence("Stock" + GetName());
}

bool Object::CallOnWorkUpdate(WorkTask* task, int ms)
{
    if (const QV::LuaVar hook = GetLuaTable().GetField("onWorkUpdate"))
        return hook(this, task, ms).ToBool();
    return OnWorkUpdate(task, ms);
}

void Object::OnWorkFinish(WorkTask* task)
{
    TellLevel(&Level::OnWorkTaskFinished, task);
}

void Object::OnWorkTaskAdded(WorkTask* task)
{
    TellLevel(&Level::OnWorkTaskAdded, task);
}

void Object::OnWorkTaskRemoved(WorkTask* task)
{
    TellLevel(&Level::OnWorkTaskRemoved, task);
}

Character* Object::GetWorkCharacter() const
{
    return GetCurrentLevelHero();
}

int Object::GetWorkTaskCount() const
{
    const TaskSystem* tasks = GetCurrentTaskSystem();
    return tasks ? tasks->CountTasks([this](Task* task) { return IsWorkTaskForObject(task, this); }) : 0;
}

int Object::GetPendingWorkTaskCount() const
{
    const TaskSystem* tasks = GetCurrentTaskSystem();
    const auto isOwnWork = [this](const TaskPtr& task) { return IsWorkTaskOfActor(task.get(), this); };
    return tasks ? static_cast<int>(std::ranges::count_if(tasks->GetPendingTasks(), isOwnWork)) : 0;
}

bool Object::HasWorkTask() const
{
    return std::ranges::any_of(GetTasks(),
                               [](const TaskPtr& task) { return dynamic_cast<WorkTask*>(task.get()) != nullptr; });
}

std::shared_ptr<QV::BaseObject> Object::CreateOrder(const QV::LuaVar& description)
{
    const QV::SmartPtr<Object> self(this);
    QV::ObjectFactory* factory = QV::GetServices().objectFactory;
    order = factory ? factory->CreateSharedObject("Order", description ? description : QV::LuaVar()) : nullptr;
    if (const auto created = GetOrder<iOrder>(); created && !description)
        created->AddEmptyStep();
    return order;
}

void Object::UpdateOrderOverhead(bool playSound)
{
    const auto shown = GetOrder<iOrder>();
    const QV::SmartPtr<SpriteExt> balloon =
        shown ? shown->CreateOverhead(orderMaxHorizontalSlotCount, orderMaxSlotCount, playSound) : nullptr;
    if (balloon)
        ShowOverhead(balloon.Get(), this);
    else
        RemoveOverhead();
}
