#include "source/game/customers/CarerCustomerGroup.h"

#include "engine/core/Rand.h"
#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/customers/Customer.h"
#include "source/game/furniture/Chair.h"
#include "source/game/furniture/CustomerGroupHandler.h"
#include "source/game/furniture/Table.h"
#include "source/game/orders/Order.h"
#include "source/game/tray/Tray.h"

#include <cmath>

using namespace QV;
namespace State = CustomerGroupState;

namespace
{

constexpr int CradleCount = 2;
constexpr int DefaultCalmMs = 500;
/// Nearer than this on both axes is not worth a walk.
constexpr float NearDistance = 10;
/// As both offsets of the table's overhead, it puts the balloon out of sight.
constexpr float HiddenBalloonOffset = -5000;

bool IsNear(const Customer& customer, const PointF& point)
{
    const PointF offset = customer.GetWorldPosition() - point;
    return std::abs(offset.x) <= NearDistance && std::abs(offset.y) <= NearDistance;
}

} // namespace

CarerCustomerGroup::CarerCustomerGroup()
{
    SetLuaClass("CarerCustomerGroup");
}

void CarerCustomerGroup::RegisterLuaClass(LuaState* state)
{
    LuaClass<CarerCustomerGroup, CustomerGroup>(state, "CarerCustomerGroup")
        .Method("getBabyId", &CarerCustomerGroup::GetBabyId)
        .Method("resetMoodStep", &CarerCustomerGroup::ResetMoodStep);
}

void CarerCustomerGroup::Setup(const LuaVar& description)
{
    CustomerGroup::Setup(description);
    entrancePoint = ToPoint(description["entrance"], entrancePoint);
}

// The carer, the baby and their looks

Chair* CarerCustomerGroup::GetCradle() const
{
    return GetTable() ? GetTable()->GetChairByIndex(cradleIndex) : nullptr;
}

utf8string CarerCustomerGroup::GetBabyId() const
{
    const LuaVar id = GetTableScript().GetField("babyId").GetAt(cradleIndex + 1);
    return id ? "_" + id.ToString() : utf8string();
}

SpriteExt* CarerCustomerGroup::FindCarerCharacter()
{
    if (carerCharacterName.empty())
        GetTableScript().Read("carerCharacter", carerCharacterName);

    const Level* level = GetCurrentLevel();
    return level && !carerCharacterName.empty() ? level->GetSpriteExt(carerCharacterName) : nullptr;
}

void CarerCustomerGroup::SetCarerCharacterVisible(bool shown)
{
    if (SpriteExt* character = FindCarerCharacter())
        character->SetVisible(shown);
}

void CarerCustomerGroup::SetCarerVisible(bool shown)
{
    if (Customer* carer = GetMain())
        carer->SetVisible(shown);
}

void CarerCustomerGroup::SetBabyObjectVisible(bool shown)
{
    if (auto* baby = GetTableScript().GetField("babyObjects").GetAt(cradleIndex + 1).ToObject<GameNode>())
        baby->SetVisible(shown);
}

void CarerCustomerGroup::SetBalloonAt(const PointF& point)
{
    if (Table* station = GetTable())
    {
        station->SetOverheadX(point.x - station->GetX());
        station->SetOverheadY(point.y - station->GetY() - GetMainHeadHeight());
    }
}

void CarerCustomerGroup::RemoveOwnOverhead()
{
    if (Object* owner = GetOverheadObject())
        owner->RemoveOverhead();
}

void CarerCustomerGroup::PlayCarerAnimation(const char* nameKey)
{
    const utf8string animationName = GetTableScript().Get(nameKey, "sit_order") + GetBabyId();
    PlayAnimationOnCustomers(Animation(animationName, Animation::Endless), "readFrameTime");
}

void CarerCustomerGroup::ShowThinking()
{
    PlayCarerAnimation("thinkAnimation");
    if (Object* target = GetOverheadObject())
    {
        SetThinkIconFrameTime(*target);
        ShowThinkIcon(*target, true);
    }
}

// Mood

bool CarerCustomerGroup::CanMoodDrop() const
{
    return IsMoodDropAllowed() && !IsInPatientState() &&
           !IsInState({State::WalkToCradle, State::WalkToActionPosition, State::CalmBaby});
}

void CarerCustomerGroup::ResetMoodStep()
{
    RefreshHearts();
    ResetMoodDropTimer();
}

void CarerCustomerGroup::UpdateHearts(int ms)
{
    if (!PlaceHeartsAtGesturePosition())
        CustomerGroup::UpdateHearts(ms);
}

// States

void CarerCustomerGroup::EnterState(const utf8string& newState)
{
    PrepareState(newState);
    CustomerGroup::EnterState(newState);
    if (newState == State::Ordering && !GetBabyId().empty())
        PlayCarerAnimation("orderAnimation");
}

void CarerCustomerGroup::PrepareState(const utf8string& newState)
{
    if (newState == State::Lookout || newState == State::WaitingAtLookout)
    {
        SetCarerVisible(false);
    }
    else if (newState == State::WalkingToTable)
    {
        SetCarerVisible(true);
        SetCarerCharacterVisible(false);
    }
    else if (newState == State::Thinking)
    {
        SetBabyObjectVisible(false);
        if (const Chair* cradle = GetCradle())
            SetBalloonAt(cradle->GetWorkPos());
    }
    else if (newState == State::WalkToActionPosition)
    {
        RemoveOwnOverhead();
        if (!WalkToActionPosition())
            StartOrdering();
    }
    else if (newState == State::Eating)
    {
        GetTableScript().CallMethod("removeCarerClickable");
    }
    else if (newState == State::HidingGesture)
    {
        ResetMoodStep();
    }
    else if (newState == State::CalmBaby)
    {
        CalmBaby();
    }
    else if (newState == State::WalkToCradle)
    {
        if (!WalkToCradle())
            CustomerGroup::Leave(leaveReason);
    }
    else if (newState == State::Leaving)
    {
        SetBabyObjectVisible(true);
        if (Customer* carer = GetMain())
            carer->SetEmotion({});
    }
}

void CarerCustomerGroup::UpdateState(int ms)
{
    if (GetState() == State::Lookout)
    {
        if (CustomerGroupHandler* handler = GetPlaceHandler(); !handler || !handler->SendGroupToPlace(*this))
            SetState(State::WaitingAtLookout);
    }
    else if (GetState() == State::WaitingAtLookout)
    {
        WaitForTable();
    }
    else if (GetState() == State::Thinking)
    {
        if (stateTimer.IsExpired())
            SetState(State::WalkToActionPosition);
    }
    else if (GetState() == State::CalmBaby)
    {
        calmTimer.Update(ms);
        if (calmTimer.IsExpired())
            SetState(State::WalkToCradle);
    }
    else if (IsInState({State::WalkToActionPosition, State::WalkToCradle}))
    {
        // A walk that could not start, or has lost its target, reports no arrival.
        if (Customer* carer = GetMain(); carer && carer->IsIdle())
            OnCustomerArrived(carer, {});
    }
    else
    {
        CustomerGroup::UpdateState(ms);
    }
}

void CarerCustomerGroup::WaitForTable()
{
    const auto isWaiting = [this] { return GetPlaceHandler() && GetState() == State::WaitingAtLookout; };
    if (isWaiting() && (HasTable() || GetPlaceHandler()->FindTableForGroup(*this, false)))
        RequestTable();
    if (isWaiting() && stateTimer.IsExpired())
        GetPlaceHandler()->OnLookoutExpired(*this);
}

void CarerCustomerGroup::RequestTable()
{
    // While the carer character is hidden, the previous carer is still on her way out.
    if (const SpriteExt* character = FindCarerCharacter(); !character || !character->IsVisible())
        return;

    ReleaseTable();
    if (CustomerGroupHandler* handler = GetPlaceHandler())
        handler->FindTableForGroup(*this, true);
}

void CarerCustomerGroup::OnCustomerArrived(Customer* customer, const Target& target)
{
    if (GetState() == State::WalkToActionPosition)
    {
        StartOrdering();
        return;
    }
    if (GetState() == State::WalkToCradle)
    {
        CustomerGroup::Leave(leaveReason);
        return;
    }

    if (GetState() == State::Leaving)
    {
        SetCarerVisible(false);
        SetCarerCharacterVisible(true);
    }
    CustomerGroup::OnCustomerArrived(customer, target);
}

// From the cradle to the action position

void CarerCustomerGroup::WalkToTable()
{
    cradleIndex = GetRandom().NextInt(CradleCount);

    const SmartPtr<Customer> carer = GetMain();
    if (!carer)
        return;
    CancelTasksOf(*carer);
    carer->PlayDefaultAnimation();
    if (Chair* cradle = GetCradle())
        SendWalking(*carer, Target(cradle, true));
}

void CarerCustomerGroup::SeatCustomers()
{
    if (Chair* cradle = GetCradle())
        cradle->Place(GetMain());
}

int CarerCustomerGroup::GetActionIndex() const
{
    int index = 1;
    if (const Step* step = GetOrder() ? GetOrder()->GetStep(0) : nullptr; step && step->GetNumProducts() > 0)
        Tray::GetProductSetting(step->originalProductNames.front().name, "carerActionIndex").TryGet(index);
    return index;
}

bool CarerCustomerGroup::WalkToActionPosition()
{
    const SmartPtr<Customer> carer = GetMain();
    const SmartPtr<Table> station = GetTable();
    if (!carer || !station)
        return false;

    const LuaVar script = GetTableScript();
    carer->SetEmotion(script.Get("walkEmotion", "") + GetBabyId());

    const int index = GetActionIndex();
    const PointF position = ToPoint(script["actionPositions"][index]);
    if (IsNear(*carer, position))
        return false;

    CancelTasksOf(*carer);
    SendWalking(*carer, Target(position));
    SetBalloonAt(position);
    if (const LuaVar positions = script["deliverPositions"])
        station->SetWorkPos(ToPoint(positions[index]));
    if (const LuaVar floaters = script["deliverFloaters"])
    {
        const PointF offset = ToPoint(floaters[index]) - station->GetLocation();
        station->SetFloaterPositionX(offset.x);
        station->SetFloaterPositionY(offset.y);
    }
    return true;
}

void CarerCustomerGroup::StartOrdering()
{
    const SmartPtr<CustomerGroup> self(this);
    SetState(State::Ordering);
    GetTableScript().CallMethod("makeCarerClickable");
}

// Leaving

void CarerCustomerGroup::Leave(bool satisfied)
{
    leaveReason = satisfied;
    if (HasTable() && !satisfied)
        SetState(State::CalmBaby);
    else
        CustomerGroup::Leave(satisfied);
}

void CarerCustomerGroup::CalmBaby()
{
    const LuaVar script = GetTableScript();
    script.CallMethod("removeCarerClickable");
    script.CallMethod("stopMechanic");

    PlayCarerAnimation("calmAnimation");
    if (const utf8string sound = script.Get("calmBabySound", ""); !sound.empty())
        PlaySampleAtNode(GetMain(), sound);
    calmTimer = Timer(script.Get("calmDuration", DefaultCalmMs));
    RemoveOwnOverhead();
}

bool CarerCustomerGroup::WalkToCradle()
{
    const SmartPtr<Customer> carer = GetMain();
    if (!carer)
        return false;
    CancelTasksOf(*carer);
    carer->PlayDefaultAnimation();

    Chair* cradle = GetCradle();
    if (!cradle || IsNear(*carer, cradle->characterPos))
        return false;

    GetTable()->SetOverheadX(HiddenBalloonOffset);
    GetTable()->SetOverheadY(HiddenBalloonOffset);
    SendWalking(*carer, Target(cradle, true));
    return true;
}

void CarerCustomerGroup::LeaveRoom()
{
    if (const Customer* carer = GetMain())
        carer->CallHook("leaveRoom", 0, entrancePoint, leaveReason);
}
