#include "source/game/customers/CustomerGroup.h"

#include "source/cm/level/LevelLayer.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/QueueTask.h"
#include "source/cm/tasks/kinds/WalkToTask.h"
#include "source/cm/world/Queue.h"
#include "source/cm/world/QueueStation.h"
#include "source/game/challenges/Challenge.h"
#include "source/game/customers/Customer.h"
#include "source/game/furniture/Chair.h"
#include "source/game/furniture/CustomerGroupHandler.h"
#include "source/game/furniture/QueueFront.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/MorLevel.h"

#include <algorithm>

using namespace QV;
namespace State = CustomerGroupState;

namespace
{

constexpr const char* CounterName = "counter";

GameNode* FindHandlerNode(const utf8string& name)
{
    const Level* level = GetCurrentLevel();
    return level ? dynamic_cast<GameNode*>(level->FindInGameLayer<CustomerGroupHandler>(name, false)) : nullptr;
}

void WaitForTurn(Customer& customer, int index)
{
    customer.AddTask(std::make_shared<Task>(CustomerGroup::WalkStaggerMs * index));
}

} // namespace

// Arrival

void CustomerGroup::Arrive()
{
    if (state != State::None)
        return;

    const SmartPtr<CustomerGroup> self(this);
    ResolveHandler();
    if (CustomerGroupHandler* handler = GetPlaceHandler())
        handler->OnGroupArrived(*this);
    SetState(State::Lookout);
    DismissClockSprite();
    if (Challenge* challenge = GetCurrentChallenge())
        challenge->OnGroupArrived(this);
    if (const Customer* main = GetMain())
        arrivalPosition = main->GetLocation();
}

void CustomerGroup::ResolveHandler()
{
    if (GameNode* node = FindHandlerNode(place.empty() ? Table::DefaultPlace : place))
        placeHandler = node;
    if (GameNode* node = FindHandlerNode(CounterName))
        counterHandler = node;
}

CustomerGroupHandler* CustomerGroup::GetPlaceHandler() const
{
    return dynamic_cast<CustomerGroupHandler*>(placeHandler.Get());
}

CustomerGroupHandler* CustomerGroup::GetCounterHandler() const
{
    return dynamic_cast<CustomerGroupHandler*>(counterHandler.Get());
}

bool CustomerGroup::AreOthersIdle(const Customer* customer) const
{
    return std::ranges::all_of(GetCustomers(),
                               [customer](const auto& other) { return other == customer || other->IsIdle(); });
}

void CustomerGroup::OnCustomerArrived(Customer* customer, const Target& target)
{
    const SmartPtr<CustomerGroup> self(this);
    const SmartPtr<GameNode> handlerNode = placeHandler.Lock();
    CustomerGroupHandler* handler = GetPlaceHandler();
    if (!handler || !customer)
        return;

    if (state == State::WalkingToTable)
    {
        handler->PlaceInChair(*customer, target);
        if (AreOthersIdle(customer))
            handler->OnGroupSeated(*this);
    }
    else if (state == State::Lookout)
    {
        handler->OnCustomerReachedLookout(*customer);
    }
    else if (state == State::WaitingAtLookout && AreOthersIdle(customer))
    {
        ShowDirtyTablesHint();
    }
    else if (state == State::InQueueAtCounter)
    {
        handler->OnCustomerReachedCounter(*customer);
    }
}

// The table

LuaVar CustomerGroup::GetTableScript() const
{
    const Table* seat = GetTable();
    return seat ? seat->GetLuaTable() : LuaVar();
}

utf8string CustomerGroup::GetTablePlace() const
{
    return place.empty() && GetTable() ? GetTable()->place : place;
}

bool CustomerGroup::FitsTable(const Table* candidate) const
{
    return candidate && candidate->IsUsedInGameplay() && !candidate->IsOccupied() &&
           candidate->minGroupSize <= GetCustomerCount() && GetCustomerCount() <= candidate->GetChairCount() &&
           (place.empty() || place == candidate->place);
}

bool CustomerGroup::CanUseTable(const Table* candidate) const
{
    return FitsTable(candidate) && (HasNoTable() || candidate->GetPlateState() == PlateState::Empty);
}

void CustomerGroup::AssignTable(Table* newTable)
{
    const SmartPtr<Table> held(newTable);
    ReleaseTable();
    table = newTable;
    if (newTable)
        newTable->SetGroup(this);
}

void CustomerGroup::SwitchToTable(Table* newTable)
{
    if (const SmartPtr<Table> old = table.Lock())
        old->StandUpCustomers();
    AssignTable(newTable);

    // Without hooks: it only makes the next change count for a group that is walking already.
    state = State::None;
    SetState(State::WalkingToTable);
}

void CustomerGroup::CancelTasksOf(Customer& customer)
{
    if (TaskSystem* tasks = customer.GetTaskSystem())
        tasks->CancelTasksFor(&customer, false);
}

void CustomerGroup::SendWalking(Customer& customer, const Target& target)
{
    customer.AddTask(std::make_shared<WalkToTask>(target));
}

void CustomerGroup::WalkToTable()
{
    for (int index = 0; index < GetCustomerCount(); ++index)
    {
        const SmartPtr<Customer> customer = customers[index].Lock();
        if (!customer)
            continue;

        CancelTasksOf(*customer);
        customer->PlayDefaultAnimation();
        if (const SmartPtr<Chair> chair = GetTable() ? GetTable()->GetChairByIndex(index) : nullptr)
        {
            WaitForTurn(*customer, index);
            SendWalking(*customer, Target(chair.Get(), true));
        }
    }
}

void CustomerGroup::SeatCustomers()
{
    for (int index = 0; index < GetCustomerCount() && GetTable(); ++index)
    {
        if (Chair* chair = GetTable()->GetChairByIndex(index))
            chair->Place(customers[index].Get());
    }
}

void CustomerGroup::ReleaseTable()
{
    const SmartPtr<Table> seat = table.Lock();
    if (!seat)
        return;

    if (seat->GetPlateState() == PlateState::Busy)
    {
        seat->SetPlateState(PlateState::Dirty);
    }
    else if (seat->GetPlateState() != PlateState::Dirty)
    {
        RemoveOrderBalloon(true);
        seat->RemoveOverhead();
        seat->SetPlateState(PlateState::Empty);
    }
    VacateTable();
}

void CustomerGroup::VacateTable()
{
    if (const SmartPtr<Table> seat = table.Lock())
    {
        seat->StandUpCustomers();
        seat->SetGroup(nullptr);
    }
    table.Reset();
}

void CustomerGroup::StandMainUp()
{
    const Table* seat = GetTable();
    if (!seat)
        return;

    if (Chair* chair = seat->GetChairOfOccupant(GetMain()))
        chair->StandUp();
    if (GetCustomerCount() == 1)
        ReleaseTable();
}

void CustomerGroup::CancelWalkToTable()
{
    ReleaseTable();
    for (const auto& customer : GetCustomers())
        CancelTasksOf(*customer);
    SetState(State::Lookout);
}

// Queues

void CustomerGroup::WalkIntoQueue()
{
    for (int index = 0; index < GetCustomerCount(); ++index)
    {
        if (const SmartPtr<Customer> customer = customers[index].Lock())
        {
            WaitForTurn(*customer, index);
            customer->AddTask(std::make_shared<QueueTask>());
        }
    }
}

bool CustomerGroup::JoinQueue(Queue& queue, bool firstOnly)
{
    const Queue::PositionPtr position = queue.FindFreePosition();
    std::vector<SmartPtr<Customer>> walkers = GetCustomers();
    if (!position || walkers.empty())
        return false;

    if (firstOnly)
        walkers.resize(1);
    for (int index = 0; index < std::ssize(walkers); ++index)
    {
        Customer& customer = *walkers[index];
        customer.SetQueueLink(position);
        CancelTasksOf(customer);
        if (index > 0)
            WaitForTurn(customer, index);
        customer.AddTask(std::make_shared<QueueTask>());
    }
    return true;
}

bool CustomerGroup::FindCounterPosition()
{
    const Level* level = GetCurrentLevel();
    const utf8string stationName = checkoutQueueStationName.empty() ? CounterName : checkoutQueueStationName;
    const SmartPtr<QueueStation> station = level ? level->GetQueueStation(stationName) : nullptr;
    if (!station || !station->GetQueue() || !JoinQueue(*station->GetQueue(), HasTable()))
        return false;

    StandMainUp();
    SetState(HasTable() ? State::WalkingToCounterFromTable : State::WalkingToCounter);
    return true;
}

void CustomerGroup::ResetCustomerQueueLinks()
{
    for (const auto& customer : GetCustomers())
        customer->ResetQueueLink(false);
}

// Leaving

void CustomerGroup::Leave(bool satisfied)
{
    const SmartPtr<CustomerGroup> self(this);
    if (Challenge* challenge = GetCurrentChallenge())
        challenge->OnGroupLeaving(this, satisfied ? 1 : 0);
    leaveReason = satisfied;
    SetState(State::Leaving);
}

void CustomerGroup::LeaveAngry()
{
    const SmartPtr<CustomerGroup> self(this);
    SetMood(Mood::Angry);
    Leave(false);
}

bool CustomerGroup::LeavesIfArrivesAngry() const
{
    return !GetLuaField("leaveIfArriveAtTableAngry").Equals(false);
}

void CustomerGroup::LeaveRoom()
{
    const MorLevel* level = GetCurrentMorLevel();
    const int exitIndex = level ? level->ChooseExitIndex() : 0;

    int turn = 0;
    for (const auto& customer : GetCustomers())
    {
        // Waiting in a line is a task, which would hold up the walk out until the customer had reached the front.
        LeaveQueue(*customer);
        customer->SetState(CharacterState::Leaving);
        if (customer->exit)
            customer->CallHook("leaveRoom", turn, *customer->exit, leaveReason);
        else
            customer->CallHook("leaveRoom", turn, exitIndex, leaveReason);
        ++turn;
    }
}
