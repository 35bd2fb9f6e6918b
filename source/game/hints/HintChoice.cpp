#include "source/game/hints/HintChoice.h"

#include "source/cm/tasks/kinds/WalkToTask.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Table.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/hints/Hints.h"
#include "source/game/hints/OrderHint.h"
#include "source/game/level/MorLevel.h"
#include "source/game/objects/StationaryCharacter.h"
#include "source/game/tray/IngredientButton.h"

#include <algorithm>

using QV::utf8string;

namespace
{

namespace Importance
{
constexpr float Urgent = 100'000'000;
constexpr float Scripted = 999'999;
constexpr float WaitingAtDirtyTable = 1100;
constexpr float DirtyTable = 700;
constexpr float KeptOrder = 400;
constexpr float NewOrder = 300;
constexpr float Entertainer = 100;

/// The unhappier, the more important.
float OfMood(const CustomerGroup& group)
{
    return 10 * static_cast<float>(Mood::Ecstatic - group.GetMood());
}
} // namespace Importance

constexpr int AlmostDecayedMs = 500;

bool IsWalkingOrWorking(const Actor& actor)
{
    return std::ranges::any_of(actor.GetTasks(), [](const TaskPtr& task) {
        return dynamic_cast<WalkToTask*>(task.get()) || dynamic_cast<WorkTask*>(task.get());
    });
}

bool HasUnhappyGuests(const Table& table)
{
    return table.IsClickable() && table.GetGroup() && table.GetGroup()->GetMood() <= Mood::Annoyed;
}

} // namespace

void HintChoice::Run(QV::WeakPtr<QV::GameNode>& orderSubject)
{
    for (const QV::SmartPtr<Object>& object : survey.objects)
    {
        OfferScriptedArrow(*object);
        OfferRestocking(*object);
        if (auto* button = dynamic_cast<IngredientButton*>(object.Get()))
            OfferIngredientDialog(*button);
    }
    const bool kept = IsStillOrdering(orderSubject.Get());
    if (!kept)
        orderSubject = nullptr;

    OfferCleaning();
    if (OfferEntertaining())
        return;

    if (Object* subject = kept ? dynamic_cast<Object*>(orderSubject.Get()) : FindOrderSubject())
    {
        orderSubject = subject;
        OrderHint(hints, level, survey, *subject, kept ? Importance::KeptOrder : Importance::NewOrder).Offer();
    }
}

void HintChoice::OfferScriptedArrow(Object& object)
{
    if (!object.CallHook("needsHintArrow"))
        return;
    const QV::LuaVar& script = object.GetLuaTable();
    const utf8string id = script.Get("hintArrowId", "");
    hints.RequestArrow({.id = id.empty() ? "Manual arrow for '" + object.GetName() + "'" : id,
                        .importance = script.Get("hintArrowImportance", Importance::Scripted),
                        .target = &object,
                        .mayCancelCurrentHint = script.Get("mayCancelCurrentHint", true),
                        .mayBeCancelledByOtherHint = script.Get("mayBeCancelledByOtherHint", false)});
}

void HintChoice::OfferRestocking(Object& object)
{
    const QV::LuaVar suppliedName = object.GetLuaTable().GetField("notifyObjectId");
    if (!suppliedName.IsString())
        return;
    const utf8string id = "Stock" + object.GetName();
    const Object* supplied = ShouldShowHint(id) ? level.GetObject(suppliedName.ToString()) : nullptr;
    if (supplied && supplied->UsesStock() && supplied->GetDisplayStock() <= 0)
        hints.RequestArrow(
            {.id = id, .importance = Importance::Urgent, .target = &object, .mayCancelCurrentHint = true});
}

void HintChoice::OfferIngredientDialog(IngredientButton& button)
{
    const bool preparing = button.GetIngredientState() == IngredientState::Prepare;
    const Timer& timer = button.GetTimer();
    if (!timer.IsRunning() || (!preparing && button.GetIngredientState() != IngredientState::Available))
        return;

    const char* availableKey = timer.GetTimeLeft() <= AlmostDecayedMs ? "almostDecayHintId" : "firstUseHintId";
    const utf8string id = button.GetLuaTable().Get(preparing ? "preparingHintId" : availableKey, "");
    // While it is being prepared it cannot be clicked, so the hint needs a button of its own.
    const int flags = HintDialogDescription::DefaultFlags | (preparing ? HintDialogDescription::ShowButton : 0);
    if (!id.empty())
        hints.QueueDialogHint(id, &button, flags, HintDialogDescription::Pointer::Auto);
}

void HintChoice::OfferCleaning()
{
    const Character* cleaner = level.GetCleaner();
    if (!cleaner)
        return;
    for (const QV::SmartPtr<Table>& table : survey.tables)
    {
        if (!table->NeedsCleaning() || survey.IsWorkedAt(table.Get(), cleaner))
            continue;
        const CustomerGroup* group = table->GetGroup();
        if (group && group->GetState() == CustomerGroupState::WaitingAtDirtyTable)
            hints.RequestArrow({.id = "customers waiting at dirty table",
                                .importance = Importance::WaitingAtDirtyTable + Importance::OfMood(*group),
                                .target = table});
        else
            hints.RequestArrow({.id = "cleaner", .importance = Importance::DirtyTable, .target = table});
    }
}

bool HintChoice::OfferEntertaining()
{
    StationaryCharacter* entertainer = GetCurrentEntertainer();
    if (!entertainer || !entertainer->stationaryActive)
        return false;
    const utf8string id = "entertainer" + entertainer->GetName();
    if (!ShouldShowHint(id))
        return false;

    std::vector<Table*> tables;
    for (const QV::SmartPtr<Table>& table : survey.tables)
    {
        if (HasUnhappyGuests(*table) && !survey.IsWorkedAt(table.Get(), entertainer))
            tables.push_back(table.Get());
    }
    if (tables.empty())
        return false;

    if (entertainer->IsSelected())
    {
        Table* unhappiest = std::ranges::min(tables, {}, [](Table* table) { return table->GetGroup()->GetMood(); });
        hints.RequestArrow({.id = id, .importance = Importance::Urgent, .target = unhappiest, .waitMs = 0});
        return true;
    }
    if (!IsWalkingOrWorking(*entertainer))
        hints.RequestArrow({.id = id,
                            .importance = Importance::Entertainer + Importance::OfMood(*tables.back()->GetGroup()),
                            .target = entertainer});
    return false;
}

bool HintChoice::IsStillOrdering(QV::GameNode* subject) const
{
    const auto* customer = dynamic_cast<Customer*>(subject);
    const CustomerGroup* group = customer ? customer->GetGroup() : nullptr;
    return group && group->GetState() == CustomerGroupState::Ordering && group->GetOrder() && !customer->hinted &&
           std::ranges::any_of(survey.orderCandidates, [=](const auto& listed) { return listed.Get() == customer; });
}

Object* HintChoice::FindOrderSubject() const
{
    for (const QV::SmartPtr<Object>& candidate : survey.orderCandidates)
    {
        if (!survey.heroBusy && OrderHint::Suits(*candidate))
            return candidate.Get();
    }
    return nullptr;
}
