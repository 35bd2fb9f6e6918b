#include "source/game/hints/HintSurvey.h"

#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/MorLevel.h"
#include "source/game/orders/Order.h"
#include "source/game/orders/OrderBalloon.h"
#include "source/game/tray/IngredientButton.h"
#include "source/game/tray/Tray.h"
#include "source/game/tray/TrayQueue.h"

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

bool IsPrepared(const IngredientButton& button)
{
    const IngredientState state = button.GetIngredientState();
    return state == IngredientState::Prepare ||
           (state == IngredientState::Available && button.GetIngredientName().Contains("."));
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
    ListTrays(level);
}

HintSurvey::~HintSurvey() = default;

void HintSurvey::SortObject(const QV::SmartPtr<Object>& object)
{
    if (IsOrderCandidate(*object))
        orderCandidates.push_back(object);
    if (const auto table = QV::DynamicCast<Table>(object))
        tables.push_back(table);
    else if (const auto button = QV::DynamicCast<IngredientButton>(object); button && IsPrepared(*button))
        preparedIngredients.push_back(button);
}

void HintSurvey::ListWork(const Level& level)
{
    // The task system knows every actor's tasks, the helpers' too.
    TaskSystem::TaskList tasks;
    if (const TaskSystem* system = level.GetTaskSystem())
        system->CountTasks([](Task* task) { return task->GetActor() != nullptr; }, &tasks);

    for (const TaskPtr& task : tasks)
    {
        const auto work = std::dynamic_pointer_cast<WorkTask>(task);
        const QV::SmartPtr<Object> object = work ? work->GetWorkObject() : nullptr;
        if (!object)
            continue;
        workTasks.push_back(work);
        if (const QV::LuaVar ingredient = object->CallHook("getIngredientNameForHints"))
            ingredientsInProgress.push_back(ingredient.ToString());
    }
}

void HintSurvey::ListTrays(const Level& level)
{
    const auto* restaurant = dynamic_cast<const MorLevel*>(&level);
    if (!restaurant)
        return;

    const QV::SmartPtr<Tray> heroTray = heroBusy ? nullptr : restaurant->FindTrayFor(level.GetHero());
    if (const TrayQueue* queue = heroTray ? heroTray->FindTrayQueue(level.GetHero()) : nullptr)
        trayAboutToBeFull = queue->WillTrayBeFull();

    for (const QV::SmartPtr<Tray>& tray : restaurant->GetTrays())
    {
        for (const Tray::Product& product : tray->GetProducts())
            trayProducts.push_back(product->GetName());
        for (const auto& queue : tray->GetQueues())
        {
            for (const auto& placeholder : queue->GetPlaceholderIcons())
            {
                if (!placeholder->GetName().empty())
                    queuedProducts.push_back(placeholder->GetName());
            }
        }
    }
    for (const QV::utf8string& product : queuedProducts)
    {
        for (const QV::utf8string& part : product.Split("#"))
            ingredientsInProgress.push_back("#" + part);
    }
}

bool HintSurvey::IsWorkedAt(const Object* object, const Actor* worker) const
{
    return std::ranges::any_of(workTasks, [=](const std::shared_ptr<WorkTask>& task) {
        return task->GetWorkObject() == object && (!worker || task->GetActor() == worker);
    });
}
