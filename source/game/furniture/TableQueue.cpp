#include "source/game/furniture/TableQueue.h"

#include "engine/core/Rand.h"
#include "engine/script/LuaClass.h"
#include "source/cm/world/Queue.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/QueueFront.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/MorLevel.h"
#include "source/game/tray/Tray.h"

#include <algorithm>

namespace
{
constexpr const char* StartWaitMultiplierKey = "StartMoodDropTimeMultiplier";
constexpr float DefaultStartWaitMultiplier = 2;
constexpr int DefaultLookoutMs = 3000;

bool IsDefaultPlace(const QV::utf8string& place)
{
    return place.empty() || place == Table::DefaultPlace;
}

/// The foremost line that is long enough and can be reached without passing anybody. Groups only move up to line 0.
const Queue::Line* FindLineFor(const Queue& queue, std::size_t groupSize)
{
    const Queue::Line* found = nullptr;
    for (int index = queue.GetLineCount() - 1; index > 0 && queue.IsLineFree(index); --index)
    {
        if (const Queue::Line& line = queue.GetLines()[index]; line.size() >= groupSize)
            found = &line;
    }
    return found;
}

/// One of the equally small ones, at random; empty when the group can use none.
QV::SmartPtr<Table> FindSmallestTableFor(const CustomerGroup& group)
{
    std::vector<QV::SmartPtr<Table>> tables = CollectLevelTables(false);
    std::erase_if(tables, [&](const auto& table) { return !group.CanUseTable(table.Get()); });
    if (tables.empty())
        return nullptr;

    const int fewestChairs = std::ranges::min(tables, {}, &Table::GetChairCount)->GetChairCount();
    std::erase_if(tables, [=](const auto& table) { return table->GetChairCount() > fewestChairs; });
    return tables[QV::GetRandom().NextInt(static_cast<int>(tables.size()))];
}

void StartFirstWait(CustomerGroup& group, const QV::utf8string& place)
{
    if (group.GetMain())
        group.moodTimer.duration = group.CalcWaitDuration(place + StartWaitMultiplierKey, DefaultStartWaitMultiplier);
}
} // namespace

TableQueue::TableQueue()
{
    SetLuaClass("TableQueue");
}

void TableQueue::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<TableQueue, QueueStation>(state, "TableQueue")
        .Setter("placeClass", &TableQueue::placeClass)
        .Setter("infiniteLookoutPatience", &TableQueue::infiniteLookoutPatience)
        .Method("hasDestinyTable", &TableQueue::HasDestinyTable);
}

void TableQueue::Setup(const QV::LuaVar& description)
{
    QueueStation::Setup(description);
    payAnimation = description.Get("payAnimation", "order");
}

// The lookout

void TableQueue::OnGroupArrived(CustomerGroup& group)
{
    StartFirstWait(group, Table::DefaultPlace);
    PlaceGroup(group);
}

bool TableQueue::PlaceGroup(CustomerGroup& group)
{
    Queue* lookout = GetQueue();
    if (!lookout)
        return false;

    lookout->Rearrange();
    const std::vector<QV::SmartPtr<Customer>> customers = group.GetCustomers();
    const Queue::Line* line = FindLineFor(*lookout, customers.size());
    if (!line)
        return false;

    for (std::size_t i = 0; i < customers.size(); ++i)
        customers[i]->SetQueueLink((*line)[i]);
    group.WalkIntoQueue();
    return true;
}

void TableQueue::StartLookoutWait(CustomerGroup& group)
{
    if (infiniteLookoutPatience)
    {
        group.stateTimer.active = false;
        return;
    }

    group.stateTimer.duration = group.CalcMainValueI("lookoutDuration", DefaultLookoutMs);
    group.stateTimer.Reset();
}

void TableQueue::OnLookoutExpired(CustomerGroup& group)
{
    if (infiniteLookoutPatience)
        return;

    group.SetMood(Mood::Angry);
    group.Leave(false);
}

// Choosing a table

bool TableQueue::Serves(const CustomerGroup& group) const
{
    return group.place == placeClass || (placeClass.empty() && group.place == Table::DefaultPlace);
}

bool TableQueue::Counts(const Table& table) const
{
    const bool ofItsPlace = table.place == placeClass || (IsDefaultPlace(placeClass) && IsDefaultPlace(table.place));
    return ofItsPlace && table.IsUsedInGameplay();
}

int TableQueue::GetMaxGroupSize() const
{
    int largest = 0;
    int largestFree = 0;
    for (const QV::SmartPtr<Table>& table : CollectLevelTables(false))
    {
        if (!Counts(*table))
            continue;
        largest = std::max(largest, table->GetChairCount());
        if (!table->IsOccupied())
            largestFree = std::max(largestFree, table->GetChairCount());
    }
    const int size = largestFree > 0 ? largestFree : largest;

    const MorLevel* level = GetCurrentMorLevel();
    const Tray* tray = level ? level->FindTrayFor(level->GetHero()) : nullptr;
    const bool ignoresTray = GetLuaTable().GetField("traySizeDeterminesCustomerGroupSize").Equals(false);
    return tray && !ignoresTray ? std::min(size, tray->GetMaxSize()) : size;
}

bool TableQueue::HasDestinyTable() const
{
    return std::ranges::any_of(CollectLevelTables(false),
                               [this](const auto& table) { return table->place == placeClass; });
}

bool TableQueue::SendGroupToPlace(CustomerGroup& group)
{
    if (!group.GetTable())
    {
        if (FindTableForGroup(group, true))
            return true;

        // A group that found the line full loses no patience. With no table to wait for it would stay for ever.
        const bool isOutsideLine = group.GetMain() && !group.GetMain()->GetQueueLink();
        const auto willBeFree = [this](const auto& table) { return Counts(*table) && table->IsOccupied(); };
        if (isOutsideLine && std::ranges::none_of(CollectLevelTables(false), willBeFree))
            group.SetState(CustomerGroupState::WaitingAtLookout);
        return false;
    }

    // By way of another state, so that a walk begins in any case.
    group.SetState(CustomerGroupState::None);
    group.SetState(CustomerGroupState::WalkingToTable);
    return true;
}

bool TableQueue::FindTableForGroup(CustomerGroup& group, bool switching)
{
    const QV::SmartPtr<Table> table = Serves(group) ? FindSmallestTableFor(group) : nullptr;
    if (!table || table == group.GetTable())
        return false;

    if (switching)
        group.SwitchToTable(table.Get());
    else
        group.AssignTable(table.Get());
    return true;
}

// Sitting down

bool TableQueue::IsWillingToSit(const Customer& customer)
{
    return customer.GetGroup() && customer.GetGroup()->GetMood() >= Mood::Normal;
}

bool TableQueue::MaySitDown(const Customer& customer) const
{
    const Table* table = IsWillingToSit(customer) ? customer.GetGroup()->GetTable() : nullptr;
    return table && table->GetPlateState() == PlateState::Empty;
}

bool TableQueue::MustWaitAt(const Table& table) const
{
    return table.GetPlateState() != PlateState::Empty;
}

void TableQueue::PlaceInChair(Customer& customer, const Target& target)
{
    customer.SetDirection(Character::Down);
    customer.PlayDefaultAnimation();

    const QV::SmartPtr<Station> chair = dynamic_cast<Station*>(target.GetObject());
    if (!chair || !MaySitDown(customer))
        return;

    const QV::SmartPtr<Table> table = customer.GetGroup()->GetTable();
    chair->Place(&customer);
    if (table)
        table->CallHook("onPlaceInChair", &customer, chair);
}

void TableQueue::OnGroupSeated(CustomerGroup& group)
{
    group.ResetCustomerQueueLinks();

    if (group.GetMood() < Mood::Normal && group.LeavesIfArrivesAngry())
        group.Leave(false);
    else if (group.GetTable() && MustWaitAt(*group.GetTable()))
        group.SetState(CustomerGroupState::WaitingAtDirtyTable);
    else
        StartOrdering(group);
}

// Ordering, paying and leaving

void TableQueue::StartOrdering(CustomerGroup& group)
{
    if (Table* table = group.GetTable())
        table->SetPlateState(PlateState::Occupied);
    if (!SeatAndAskForMenu(group))
        ThinkOrOrder(group);
}

bool TableQueue::SeatAndAskForMenu(CustomerGroup& group)
{
    group.SeatCustomers();
    group.GenerateOrder();
    if (!group.GetLuaTable().GetField("firstOrderMenu"))
        return false;

    group.SetState(CustomerGroupState::OrderingMenu);
    return true;
}

void TableQueue::ThinkOrOrder(CustomerGroup& group)
{
    const bool skipsThinking = group.GetTable() && group.GetTable()->skipThink;
    group.SetState(skipsThinking ? CustomerGroupState::Ordering : CustomerGroupState::Thinking);
}

void TableQueue::PlayOrderAnimation(CustomerGroup& group, bool menu)
{
    group.PlayTableAnimation("orderAnimation", "sit_order_right", "orderFrameTime");
    group.CreateOrderBalloon(true);
    if (menu)
        return;

    StartFirstWait(group, group.place);
    group.moodTimer.Reset();
}

void TableQueue::OnOrderServed(CustomerGroup& group)
{
    if (group.GetState() == CustomerGroupState::Ordering)
        group.OnOrderServed();
    else if (group.GetState() == CustomerGroupState::OrderingMenu)
        group.OnStepDone();
}

void TableQueue::HandleQuickBonus(CustomerGroup& group, bool inTime)
{
    group.AwardQuickBonus(inTime);
}

void TableQueue::OnCustomerReachedCounter(Customer& customer)
{
    if (const QV::SmartPtr<CustomerGroup> group = customer.GetGroup())
        group->SetState(CustomerGroupState::Paying);
}

void TableQueue::PlayPayAnimation(CustomerGroup& group)
{
    if (const QV::SmartPtr<Customer> payer = group.GetMain())
        payer->PlayAnimation(Animation(payAnimation, Animation::Endless));
}

void TableQueue::OnGroupLeaving(CustomerGroup& group)
{
    if (const Level* level = GetCurrentLevel(); level && !group.GetLuaTable().GetField("hasBeenEntertained"))
        level->GetLuaField("customerLeftNotEntertained") = true;

    if (Customer* main = group.GetMain())
        LeaveFrontOfLine(*main);
}
