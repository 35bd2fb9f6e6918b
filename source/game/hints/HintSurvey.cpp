#include "source/game/hints/HintSurvey.h"

#include "source/cm/level/Level.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Table.h"
#include "source/game/orders/Order.h"
#include "source/game/orders/OrderBalloon.h"

#include <algorithm>

namespace
{

bool AllowsOrderHints(const QV::LuaObject& object)
{
    return !object.GetLuaField("preventOrderHints").ToBool();
}

bool IsOrderCandidate(Object& object)
{
    if (const auto* customer = dynamic_cast<Customer*>(&object))
    {
        const CustomerGroup* group = customer->GetGroup();
        if (group ? group->GetMain() == customer && AllowsOrderHints(*group) : AllowsOrderHints(object))
            return true;
    }
    const auto* balloon = dynamic_cast<OrderBalloon*>(object.GetOverhead());
    return balloon && balloon->IsVisible() && object.GetOrder<Order>() && AllowsOrderHints(object);
}

} // namespace

HintSurvey::HintSurvey(Level& level) : objects(level.CollectInGameLayer<Object>())
{
    for (const QV::SmartPtr<Object>& object : objects)
        SortObject(object);
    ListWork(level);

    const Character* hero = level.GetHero();
    heroBusy =
        hero && std::ranges::any_of(tables, [&](const QV::SmartPtr<Table>& table) {
            return table->GetGroup() && table->GetPlateState() != PlateState::Dirty && IsWorkedAt(table.Get(), hero);
        });
}

HintSurvey::~HintSurvey() = default;

void HintSurvey::SortObject(const QV::SmartPtr<Object>& object)
{
    if (IsOrderCandidate(*object))
        orderCandidates.push_back(object);
    if (const auto table = QV::DynamicCast<Table>(object))
        tables.push_back(table);
}

void HintSurvey::ListWork(const Level& level)
{
    // The task system knows every actor's tasks, the helpers' too.
    TaskSystem::TaskList tasks;
    if (const TaskSystem* system = level.GetTaskSystem())
        system->CountTasks([](Task* task) { return task->GetActor() != nullptr; }, &tasks);

    for (const TaskPtr& task : tasks)
    {
        if (const auto work = std::dynamic_pointer_cast<WorkTask>(task); work && work->GetWorkObject())
            workTasks.push_back(work);
    }
}

bool HintSurvey::IsWorkedAt(const Object* object, const Actor* worker) const
{
    return std::ranges::any_of(workTasks, [=](const std::shared_ptr<WorkTask>& task) {
        return task->GetWorkObject() == object && (!worker || task->GetActor() == worker);
    });
}
