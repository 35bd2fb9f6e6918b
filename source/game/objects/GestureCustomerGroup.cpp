#include "source/game/objects/GestureCustomerGroup.h"

#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/MoodHearts.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/objects/SpecialStationTable.h"

using namespace QV;
namespace State = CustomerGroupState;

GestureCustomerGroup::GestureCustomerGroup()
{
    SetLuaClass("GestureCustomerGroup");
}

void GestureCustomerGroup::RegisterLuaClass(LuaState* state)
{
    LuaClass<GestureCustomerGroup, CustomerGroup>(state, "GestureCustomerGroup")
        .Method("completeStep", [](GestureCustomerGroup& self) { ++self.step; })
        .Method("setNumberOfSteps", [](GestureCustomerGroup& self, int count) { self.numberOfSteps = count; })
        .Method("resetMoodStep", &GestureCustomerGroup::ResetMoodStep)
        .Method("doGestureTip", &GestureCustomerGroup::DoGestureTip);
}

bool GestureCustomerGroup::CanMoodDrop() const
{
    return IsMoodDropAllowed() && !IsInPatientState() && GetState() != State::HidingGesture;
}

void GestureCustomerGroup::ResetMoodStep()
{
    RefreshHearts();
    ResetMoodDropTimer();
}

void GestureCustomerGroup::DoGestureTip()
{
    auto* target = GetLuaTable().GetField("tipTarget").ToObject<GameNode>();
    ShowTipOnce("STATION_GESTURE_TIP", target, HintDialogDescription::Pointer::Auto);
}

void GestureCustomerGroup::EnterState(const utf8string& newState)
{
    if (GetTable())
        station = dynamic_cast<SpecialStationTable*>(GetTable());
    if (newState == State::WalkingToCounterFromTable || newState == State::WalkingToCounter ||
        newState == State::Leaving)
        ReleaseWaitingHero();
    // The gestures begin at once, so there the balloon has no time to pop away.
    if (newState == State::Eating || newState == State::Leaving)
        RemoveOrderBalloon(newState == State::Leaving);

    CustomerGroup::EnterState(newState);
    if (newState == State::Eating || newState == State::HidingGesture)
        ResetMoodStep();
}

void GestureCustomerGroup::ReleaseWaitingHero()
{
    if (const auto left = std::exchange(station, nullptr).Lock())
        left->RemoveWaitHeroTask();
}

void GestureCustomerGroup::UpdateHearts(int ms)
{
    if (GetState() == State::HidingGesture)
        ShowHearts(false, ms);
    else if (GetState() == State::Eating)
        UpdateEatingHearts(ms);
    else
        CustomerGroup::UpdateHearts(ms);
}

void GestureCustomerGroup::UpdateEatingHearts(int ms)
{
    GameNode* carrier = PrepareHeartsOverhead();
    GameNode* anchor = GetClickTarget(carrier ? carrier : GetTable());
    const bool shown = ShowHearts(anchor && CanMoodDrop(), ms);
    if (PlaceHeartsAtGesturePosition() || !shown || !anchor)
        return;

    PointF position = ToPoint(anchor->GetLuaField("moodHeartPos"));
    if (GetMain() && dynamic_cast<Customer*>(anchor) && GetTableScript().GetField("adaptHeartsPosition"))
    {
        GetHearts()->AttachTo(anchor, {position.x, -GetMain()->GetHeight()});
    }
    else
    {
        // That position counts from the level's origin, not from the anchor.
        position = GetOverheadPosition(position, anchor);
        position.y += GetHearts()->GetYDisplacement();
        const Level* level = GetCurrentLevel();
        GetHearts()->AttachTo(level ? level->GetTopLayer() : nullptr, position);
    }
    UpdateMoodHeart();
}
