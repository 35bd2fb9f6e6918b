#include "source/game/customers/CustomerGroup.h"

#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/game/challenges/Challenge.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/MoodHearts.h"
#include "source/game/furniture/Chair.h"
#include "source/game/furniture/CustomerGroupHandler.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/MorLevel.h"
#include "source/game/orders/Order.h"
#include "source/game/orders/OrderBalloon.h"

#include <algorithm>

using namespace QV;
namespace State = CustomerGroupState;

namespace
{

template <class... Arguments>
void TellLevel(const char* hook, const Arguments&... arguments)
{
    if (const Level* level = GetCurrentLevel())
        level->CallHook(hook, arguments...);
}

bool IsBeingCleaned(const Table* table)
{
    const TaskSystem* tasks = GetCurrentTaskSystem();
    if (!table || !tasks)
        return false;

    const Actor* hero = GetCurrentLevelHero();
    const Actor* cleaner = MorLevel::GetCurrentCleaner();
    const auto cleans = [&](Task* task) {
        const Actor* actor = task->GetActor();
        return actor && (actor == hero || actor == cleaner) && IsWorkTaskForObject(task, table);
    };
    return tasks->FindTask(cleans) != nullptr;
}

} // namespace

bool CustomerGroup::IsInState(std::initializer_list<const char*> candidates) const
{
    return std::ranges::any_of(candidates, [this](const char* candidate) { return state == candidate; });
}

void CustomerGroup::SetState(utf8string newState)
{
    const SmartPtr<CustomerGroup> self(this);

    if (newState != state)
    {
        const utf8string oldState = state;
        stateTimer.active = true;
        CallHook("onStateLeave", oldState);
        previousState = oldState;
        state = newState;
        CallHook("onStateEnter", newState);
        if (const SmartPtr<Table> seat = table.Lock())
            seat->UpdateCustomerHighlights();
    }

    // A copy, because the challenge may give the group another order.
    const std::shared_ptr<Order> current = order;
    if (Challenge* challenge = GetCurrentChallenge(); challenge && current && newState == State::Ordering)
        challenge->OnGroupStateChanged(this, current.get());
}

void CustomerGroup::OnStateLeave(const utf8string& oldState)
{
    TellLevel("onCustomerGroupStateLeave", this, oldState);

    if (oldState == State::WaitingForTableClick && GetTable())
        GetTable()->RemoveOverhead();
    else if (oldState == State::OrderingMenu)
        RefreshHearts();
}

void CustomerGroup::OnStateEnter(const utf8string& newState)
{
    TellLevel("onCustomerGroupStateEnter", this, newState);
    EnterState(newState);
    TellLevel("onCustomerGroupStateEntered", this, newState);
}

// Entering a state

void CustomerGroup::EnterState(const utf8string& newState)
{
    static constexpr struct
    {
        const char* state;
        void (CustomerGroup::*enter)();
    } entries[] = {
        {State::WaitingAtLookout, &CustomerGroup::EnterWaitingAtLookout},
        {State::WalkingToTable, &CustomerGroup::WalkToTable},
        {State::WaitingAtDirtyTable, &CustomerGroup::EnterWaitingAtDirtyTable},
        {State::OrderingMenu, &CustomerGroup::EnterOrderingMenu},
        {State::Thinking, &CustomerGroup::EnterThinking},
        {State::Ordering, &CustomerGroup::EnterOrdering},
        {State::Eating, &CustomerGroup::EnterEating},
        {State::WaitingForTableClick, &CustomerGroup::EnterWaitingForTableClick},
        {State::LookingForCounterPositionToPay, &CustomerGroup::EnterLookingForCounterPosition},
        {State::Paying, &CustomerGroup::EnterPaying},
        {State::Leaving, &CustomerGroup::EnterLeaving},
    };
    for (const auto& entry : entries)
    {
        if (newState == entry.state)
            return (this->*entry.enter)();
    }
}

void CustomerGroup::StartStateTimer(const char* durationKey)
{
    stateTimer.time = 0;
    if (GetMain())
        stateTimer.duration = CalcMainValueI(durationKey, 0);
}

void CustomerGroup::EnterWaitingAtLookout()
{
    if (const Customer* main = GetMain(); main && customers.size() > 1 && main->GetLocation() != arrivalPosition)
        ShowDirtyTablesHint();
    if (CustomerGroupHandler* handler = GetPlaceHandler())
        handler->StartLookoutWait(*this);
}

void CustomerGroup::EnterWaitingAtDirtyTable()
{
    ShowDirtyTablesHint();
    StartStateTimer("waitAtDirtyTableTime");
}

void CustomerGroup::EnterOrderingMenu()
{
    if (place == "counter")
    {
        moodTimer.time = 0;
        RefreshHearts();
    }
    if (CustomerGroupHandler* handler = GetPlaceHandler())
        handler->PlayOrderAnimation(*this, true);
}

void CustomerGroup::EnterThinking()
{
    StartStateTimer("thinkTime");
    ShowThinking();
}

void CustomerGroup::EnterOrdering()
{
    if (CustomerGroupHandler* handler = GetPlaceHandler())
        handler->PlayOrderAnimation(*this, false);
    quickBonusTimer = Timer(CalcMainValueI("quickBonusDuration", 0));
    RestartShowMenuCountdown();
}

void CustomerGroup::RestartShowMenuCountdown()
{
    if (const Level* level = GetCurrentLevel())
        showMenuCountdown = level->GetLuaTable().Get("showMenuForShortTimeDuration", NoCountdown);
}

void CustomerGroup::EnterEating()
{
    ResetMoodDropTimer();
    RefreshHearts();
    PlayConsumeAnimations();
    RemoveOrderBalloon(true);

    const utf8string sound = GetTableScript().Get("eatingLoop", "customer_eating_1_loop");
    if (Customer* main = GetMain(); main && !sound.empty())
        main->LoopSample(sound);
    StartStateTimer("eatTime");

    const SmartPtr<Table> seat = table.Lock();
    if (!seat)
        return;
    seat->RemoveOverhead();
    seat->SetPlateState(PlateState::Busy);
    seat->CallHook("onStartEating");
    if (const int eatTime = seat->CalcValueI("eatTimeOverride", 0); eatTime > 0)
    {
        stateTimer.duration = eatTime;
        stateTimer.time = 0;
    }
}

void CustomerGroup::EnterWaitingForTableClick()
{
    if (Table* seat = GetTable())
        seat->CreateOverheadImage("exclamation", this);
    PlayAnimationOnCustomers(Animation("order", Animation::Endless));
}

void CustomerGroup::EnterLookingForCounterPosition()
{
    if (const SmartPtr<Table> seat = table.Lock())
    {
        seat->SetPlateState(PlateState::Dirty);
        PlaySitAnimations();
    }
    if (skipCounter)
        HandleCustomerPay();
}

void CustomerGroup::PlaySitAnimations()
{
    const utf8string tableAnimation = GetTableScript().Get("sitAnimation", "sit_idle");
    for (const auto& customer : GetCustomers())
    {
        const Chair* chair = customer->GetChair();
        customer->PlayAnimation(Animation(chair ? chair->sitAnimation : tableAnimation));
    }
}

void CustomerGroup::EnterPaying()
{
    if (skipRegister)
    {
        HandleCustomerPay();
        return;
    }

    if (place != "counter")
    {
        moodTimer.time = 0;
        RefreshHearts();
    }
    if (const SmartPtr<Customer> main = GetMain())
    {
        main->ShowOverhead(CreateTipIcon(mood).Get(), nullptr, "customer_wants_to_pay");
        main->SetClickable(false);
    }
    if (CustomerGroupHandler* handler = GetCounterHandler())
        handler->PlayPayAnimation(*this);
    if (CustomerGroupHandler* handler = GetPlaceHandler())
        handler->PlayPayAnimation(*this);
}

void CustomerGroup::EnterLeaving()
{
    if (CustomerGroupHandler* handler = GetCounterHandler())
        handler->OnGroupLeaving(*this);
    if (CustomerGroupHandler* handler = GetPlaceHandler())
        handler->OnGroupLeaving(*this);
    ReleaseTable();
    LeaveRoom();

    if (heartsHolder)
        heartsHolder->SetObsolete(true);
    heartsHolder.Reset();
    RemoveOrderBalloon(true);
    if (Customer* main = GetMain())
    {
        main->RemoveOverhead();
        main->SetClickable(false);
    }
}

// The tick

void CustomerGroup::Tick(int ms)
{
    const SmartPtr<CustomerGroup> self(this);

    const int countBefore = GetCustomerCount();
    if (!PruneCustomers())
        return;
    if (GetCustomerCount() < countBefore)
        OnCustomersLost();

    if (const Level* level = GetCurrentLevel(); !stateTimer.IsExpired() && !(level && level->IsInStory()))
        stateTimer.Update(ms);
    UpdateState(ms);

    const bool dropping = CanMoodDrop();
    UpdateMood(ms, dropping);
    if (dropping)
        UpdateQuickBonusTimer(ms);
    UpdateHearts(ms);
}

void CustomerGroup::OnCustomersLost()
{
    // When the one who went to pay is gone, another has to, or the group would wait for ever.
    if (IsInState({State::WalkingToCounterFromTable, State::WalkingToCounter}) && !GetMain()->GetQueueLink())
        SetState(State::LookingForCounterPositionToPay);
}

void CustomerGroup::UpdateQuickBonusTimer(int ms)
{
    if (!quickBonusTimer.IsRunning() || quickBonusTimer.IsExpired())
        return;

    const Level* level = GetCurrentLevel();
    const TaskSystem* tasks = GetCurrentTaskSystem();
    const bool heldByStory = tasks && GetMain() && tasks->IsActorInAnimation(GetMain());
    if (level && level->IsGameplayRunning() && !heldByStory)
        quickBonusTimer.Update(ms);
}

void CustomerGroup::UpdateState(int ms)
{
    if (state == State::Lookout)
        UpdateLookout();
    else if (state == State::WaitingAtLookout)
        UpdateWaitingAtLookout();
    else if (state == State::WalkingToTable)
        UpdateWalkingToTable();
    else if (state == State::WaitingAtDirtyTable)
        UpdateWaitingAtDirtyTable();
    else if (state == State::OrderingMenu)
        UpdateMenuCountdown(ms);
    else if (state == State::Thinking && stateTimer.IsExpired())
        SetState(State::Ordering);
    else if (state == State::Ordering)
        UpdateOrderVisibility(ms);
    else if (state == State::Eating && stateTimer.IsExpired())
        OnDoneEating();
    else if (state == State::LookingForCounterPositionToPay)
        FindCounterPosition();
}

void CustomerGroup::UpdateLookout()
{
    if (CustomerGroupHandler* handler = GetPlaceHandler(); handler && handler->SendGroupToPlace(*this))
        return;

    const auto standsInLine = [](const WeakPtr<Customer>& link) {
        return link.Get() && link.Get()->IsQueueRearranged();
    };
    if (std::ranges::all_of(customers, standsInLine))
        SetState(State::WaitingAtLookout);
}

void CustomerGroup::UpdateWaitingAtLookout()
{
    if (CustomerGroupHandler* handler = GetPlaceHandler(); handler && handler->SendGroupToPlace(*this))
        return;
    if (CustomerGroupHandler* handler = GetPlaceHandler(); handler && stateTimer.IsExpired())
        handler->OnLookoutExpired(*this);
}

bool CustomerGroup::TrySwitchingTable()
{
    CustomerGroupHandler* handler = GetPlaceHandler();
    return maySwitchFromDirtyTable && handler && handler->FindTableForGroup(*this, true);
}

void CustomerGroup::UpdateWalkingToTable()
{
    const Table* destination = GetTable();
    if (!destination)
    {
        // A link that is set but dead: a script has removed the table.
        if (table != WeakPtr<Table>() && !TrySwitchingTable())
            LeaveAngry();
        return;
    }
    if (destination->GetPlateState() != PlateState::Empty && TrySwitchingTable())
        return;

    // No arrival is reported when the last walker or its chair is removed, or stood at the chair already.
    if (AreOthersIdle(nullptr) && GetPlaceHandler())
        GetPlaceHandler()->OnGroupSeated(*this);
}

void CustomerGroup::UpdateWaitingAtDirtyTable()
{
    const Table* seat = GetTable();
    stateTimer.active = !IsBeingCleaned(seat);

    if (seat && seat->GetPlateState() == PlateState::Empty)
    {
        if (CustomerGroupHandler* handler = GetPlaceHandler())
            handler->StartOrdering(*this);
    }
    else if (!TrySwitchingTable() && stateTimer.IsExpired())
    {
        LeaveAngry();
    }
}

void CustomerGroup::UpdateMenuCountdown(int ms)
{
    menuCountdown = std::max(menuCountdown - ms, 0);
    if (menuCountdown == 0)
        OnMenuTimeout();
}

void CustomerGroup::UpdateOrderVisibility(int ms)
{
    if (!orderBalloon || !orderBalloon->AreSlotsShown() || showMenuCountdown <= 0)
        return;

    showMenuCountdown -= ms;
    if (showMenuCountdown <= 0)
    {
        orderBalloon->SetSlotsShown(false);
        RestartShowMenuCountdown();
    }
}

void CustomerGroup::OnDoneEating()
{
    if (Customer* main = GetMain())
        main->StopLoopSample();
    OnStepDone();
}
