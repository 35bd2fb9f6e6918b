#include "source/game/customers/CustomerGroup.h"

#include "engine/core/Numeric.h"
#include "engine/ui/effects/ModifierParticles.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/cm/effects/FloaterLayer.h"
#include "source/cm/effects/TweenEffects.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/challenges/Challenge.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/MoodHearts.h"
#include "source/game/furniture/CustomerGroupHandler.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/MorLevel.h"
#include "source/game/orders/OrderBalloon.h"

#include <algorithm>
#include <cmath>

using namespace QV;
namespace State = CustomerGroupState;

namespace
{

constexpr float TreatBlastDrop = 10;
constexpr float TreatBlastScale = 2;

/// Halves go to the even neighbour.
int RoundToMs(float duration)
{
    return Truncate(std::nearbyint(duration));
}

/// Scripts may ask for any change; beyond the scale they all mean the same.
int LimitChange(int delta)
{
    return std::clamp(delta, -Mood::LevelCount, Mood::LevelCount);
}

float GetDifficultyFactor()
{
    const Level* level = GetCurrentLevel();
    return level ? level->CalcValueWithMetadifficultyLevel("metadifficultyMoodMultiplier") : 1;
}

FloaterLayer* GetFloaterLayer()
{
    const Level* level = GetCurrentLevel();
    return level ? level->GetFloaterLayer() : nullptr;
}

void ReportMood(int mood)
{
    if (Challenge* challenge = GetCurrentChallenge())
        challenge->OnMoodChanged(mood);
}

} // namespace

// The mood timer

bool CustomerGroup::IsMoodDropAllowed() const
{
    const Level* level = GetCurrentLevel();
    const MorLevel* restaurant = GetCurrentMorLevel();
    return moodDropEnabled && !moodDropDisabled && !(level && level->IsInStory()) &&
           !(restaurant && restaurant->HasShiftFinished());
}

bool CustomerGroup::IsInPatientState() const
{
    return IsInState({State::None, State::Lookout, State::WaitingAtLookout, State::WalkingToTable,
                      State::WaitingAtDirtyTable, State::Thinking, State::Leaving, State::WalkingToCounterFromTable,
                      State::WalkingToCounter});
}

bool CustomerGroup::CanMoodDrop() const
{
    return IsMoodDropAllowed() && !IsInPatientState() && state != State::Eating;
}

utf8string CustomerGroup::GetMoodPlace() const
{
    if (state == State::InQueueAtCounter)
        return "queue";
    if (const Table* seat = GetTable())
        return seat->place.empty() ? Table::DefaultPlace : seat->place;
    return "counter";
}

float CustomerGroup::CalcMoodDuration() const
{
    const Level* level = GetCurrentLevel();
    const float placeFactor = level ? level->CalcValue(GetMoodPlace() + "MoodDurationMultiplier", 1) : 1;
    return placeFactor * static_cast<float>(CalcMainValueI("moodDropTime", 0)) * GetDifficultyFactor();
}

int CustomerGroup::CalcWaitDuration(const utf8string& multiplierKey, float defaultMultiplier) const
{
    const auto base = static_cast<float>(CalcMainValueI("moodDropTime", 0));
    return RoundToMs(base * CalcMainValue(multiplierKey, defaultMultiplier) * GetDifficultyFactor());
}

void CustomerGroup::ResetMoodDropTimer()
{
    moodTimer.duration = RoundToMs(CalcMoodDuration());
    moodTimer.time = 0;
}

void CustomerGroup::UpdateMood(int ms, bool dropping)
{
    if (dropping)
        moodTimer.Update(ms);
    UpdateMoodFill(ms);
    if (!dropping)
        return;

    if (heartsHolder)
        heartsHolder->ShakeIfDue(mood, moodTimer, GetTable() ? GetTable()->GetName() : GetName());
    if (moodTimer.IsExpired())
        OnMoodTimerExpired();
}

void CustomerGroup::OnMoodTimerExpired()
{
    ChangeMood(-1);
    moodEverDropped = true;
    if (heartsHolder && heartsHolder->GetAlpha() > 0 && !heartsHolder->GetLoseHeartSound().empty())
        PlaySampleAtNode(GetMain(), heartsHolder->GetLoseHeartSound());

    if (state == State::Ordering)
    {
        // A balloon that has hidden the order reminds the player of it.
        RestartShowMenuCountdown();
        if (orderBalloon)
            orderBalloon->SetSlotsShown(true);
    }
    moodTimer.SubtractDuration();
    moodTimer.duration = Truncate(CalcMoodDuration());
}

// Changes of mood

void CustomerGroup::StoreMood(int level)
{
    if (level > Mood::Ecstatic)
        moodTimer.time = 0;
    mood = std::clamp(level, Mood::Angry, Mood::Ecstatic);
}

void CustomerGroup::SetMood(int level)
{
    ChangeMood(LimitChange(level) - mood);
}

void CustomerGroup::ChangeMood(int delta)
{
    if (!heartsHolder)
        return;

    const SmartPtr<CustomerGroup> self(this);
    heartsHolder->Interrupt();
    moodEverDropped = moodEverDropped || delta < 0;
    if (delta < 0 && mood == Mood::Angry)
    {
        if (CustomerGroupHandler* handler = GetPlaceHandler(); !handler || handler->CanLeaveAngry(*this))
        {
            Leave(false);
            ReplayCustomerAnimations();
        }
        return;
    }

    StoreMood(mood + LimitChange(delta));
    RefreshHearts();
    ReportMood(mood);
    if (mood == Mood::Annoyed)
        PlaySample("customer_becomes_annoyed:sound");
    else if (mood == Mood::Angry)
        PlaySample("customer_becomes_angry:sound");
    RefreshPayAppearance();
    ReplayCustomerAnimations();
}

void CustomerGroup::RaiseMood(int amount)
{
    if (!heartsHolder)
        return;

    const SmartPtr<CustomerGroup> self(this);
    heartsHolder->Interrupt();
    heartsHolder->StartGain(mood, amount);
    StoreMood(mood + LimitChange(amount));
    ReportMood(mood);
    ReplayCustomerAnimations();
}

void CustomerGroup::UpdateMoodFill(int ms)
{
    if (const int gain = heartsHolder ? heartsHolder->UpdateGain(mood, ms) : 0; gain > 0)
    {
        ShowAddHeartsFloater(gain);
        RefreshPayAppearance();
    }
}

void CustomerGroup::ShowAddHeartsFloater(int gain)
{
    MorLevel* level = GetCurrentMorLevel();
    const LuaVar floater = GetLuaTable().GetGlobals()["floaters"]["addHearts"];
    if (!level || !floater.IsTable() || !GetOverheadObject())
        return;

    const PointF position = GetTable() ? GetTable()->GetFloaterPosition() : GetMain()->GetCenter();
    floater.SetField("x", position.x);
    floater.SetField("y", position.y);
    floater.SetField("extraLabelValue", gain);
    level->CreateBonusFloater(floater);
}

void CustomerGroup::GiveTreat(int amount)
{
    if (const Object* anchor = GetAnchorObject(); anchor && GetFloaterLayer())
    {
        const PointF position = anchor->GetFloaterPosition();
        GetLevelAnimationRoot()->Add(ModifierParticles::Create(GetFloaterLayer(), GetEffectLibrary(), "treat_blast",
                                                               position.x, position.y + TreatBlastDrop,
                                                               TreatBlastScale));
    }
    ChangeMood(amount);
}

void CustomerGroup::FinishBeingEntertained()
{
    if (GetLuaField("hasBeenEntertained"))
        return;

    const SmartPtr<CustomerGroup> self(this);
    if (mood < Mood::Ecstatic)
    {
        const Level* level = GetCurrentLevel();
        ChangeMood(level ? level->CalcValueI("entertainerMoodIncrease", 1) : 1);
        moodTimer.time = 0;
        RefreshHearts();
        if (HasTable())
            CreateFloatingHeart();
    }
    if (Challenge* challenge = GetCurrentChallenge())
        challenge->OnEntertained(this, mood < Mood::Ecstatic);
    GetLuaField("hasBeenEntertained") = true;
}

void CustomerGroup::CreateFloatingHeart()
{
    if (const Object* source = GetOverheadObject(); source && GetFloaterLayer())
    {
        const PointF position = source->GetFloaterPosition();
        CreateBigHeartEffect(GetFloaterLayer(), position.x, position.y);
    }
    if (HasTable())
        PlaySample("customer_happy:sound");
}
