#include "source/game/objects/rails/OnRailsObject.h"

#include "engine/core/BindWeakly.h"
#include "engine/core/Numeric.h"
#include "engine/script/LuaClass.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/ScriptStartedTask.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/level/MorLevel.h"
#include "source/game/objects/rails/OnRailsWaypoint.h"

using namespace QV;

namespace
{

/// A pooled object that is this near to its home or exit has arrived.
constexpr float ArrivalRadius = 10;

bool IsPlayRunning()
{
    const Level* level = GetCurrentLevel();
    return level && level->IsGameplayRunning();
}

} // namespace

OnRailsObject::OnRailsObject()
{
    SetLuaClass("OnRailsObject");
}

OnRailsObject::OnRailsObject(const OnRailsObject& other) : MorCharacter(other), settings(other.settings)
{
    SetLuaClass("OnRailsObject");
}

OnRailsObject::~OnRailsObject() = default;

void OnRailsObject::RegisterLuaClass(LuaState* state)
{
    const auto ignore = [](OnRailsObject&, const LuaVar&) {};
    const auto getDirection = [](OnRailsObject& self) {
        return self.railDirection >= Up && self.railDirection <= Right ? DirectionNames[self.railDirection] : "";
    };

    LuaClass<OnRailsObject, MorCharacter>(state, "OnRailsObject")
        // Scripts that steer all characters alike must not take it off its rails.
        .Property("direction", getDirection, ignore)
        .Method("goToPosition", ignore)
        .Getter("targetWaypoint", [](OnRailsObject& self) { return self.target.Get(); })
        .Property("clickableDuringMovement", &OnRailsObject::clickableDuringMovement)
        .Property("usingOnrailsObjectSelector", &OnRailsObject::usingOnrailsObjectSelector)
        .Property("onClickAnimationDuration", &OnRailsObject::onClickAnimationDuration)
        .Method("setupPathWaypoints", &OnRailsObject::SetupPathWaypoints)
        .Method("setupWaypointTransitions", &OnRailsObject::SetupWaypointTransitions)
        .Method("start", &OnRailsObject::Start)
        .Method("startAtHomeCall", &OnRailsObject::StartAtHome)
        .Method("playIdleAnimation", &OnRailsObject::PlayIdleAnimation)
        .Method("setOnRailsObjectEnabled", &OnRailsObject::SetEnabled)
        .Method("isOnRailsObjectEnabled", &OnRailsObject::IsEnabled);
}

void OnRailsObject::Setup(const LuaVar& description)
{
    Object::Setup(description);
    description.Read("enableMovement", enableMovement);
    settings.Read(description, defaultAnimation.name);
    path.SetSequenceMode(settings.sequenceMode);

    soundTimer.reset();
    railState = RailState::Idle;
    SetClickable((!enableMovement && settings.enableOnClick) || settings.enableInteraction);
    SetVisible(!settings.hideObjectBeforeGameplay);
}

SmartPtr<MorCharacter> OnRailsObject::Clone() const
{
    return MakeSmart<OnRailsObject>(*this);
}

// Tasks

void OnRailsObject::CancelAllTasks()
{
    if (TaskSystem* tasks = GetTaskSystem())
        tasks->CancelTasksFor(this, false);
}

void OnRailsObject::QueueWait(float ms)
{
    AddTask(std::make_shared<Task>(std::max(0, Truncate(ms))));
}

void OnRailsObject::QueueCall(Action action)
{
    const auto task = std::make_shared<CallTask>();
    task->GetLuaField("func") = BindWeakly(this, action);
    AddTask(task);
}

// Starting and the pool

void OnRailsObject::Start()
{
    const SmartPtr<OnRailsObject> self(this);
    path.Restart();
    if (!settings.enableMovementBeforeGameplay && !IsPlayRunning())
        return;

    started = true;
    if (enableMovement && path.GetCount() > 0)
    {
        predicted.Reset();
        QueueWait(settings.startDelay);
        QueueCall(&OnRailsObject::AdvanceTarget);
        QueueCall(&OnRailsObject::MoveToTarget);
    }
    else if (enableMovement && home.Get() && settings.homeMode != RailSettings::HomeMode::Never)
    {
        current.Reset();
        target = home;
        MoveToTarget();
    }
    else
    {
        enableMovement = false;
        PlayIdleAnimation();
        railState = RailState::Idle;
    }
}

void OnRailsObject::StartAtHome()
{
    if (const OnRailsWaypoint* place = home.Get())
        SetLocation(place->GetX(), place->GetY());
}

void OnRailsObject::SetEnabled(bool value)
{
    enabled = value;
    if (!enabled)
        SetVisible(false);
}

bool OnRailsObject::HasReachedPool() const
{
    const auto isNear = [this](const OnRailsWaypoint* waypoint) {
        return waypoint && Distance(GetLocation(), waypoint->GetLocation()) <= ArrivalRadius;
    };
    return usingOnrailsObjectSelector && headingOff && (isNear(home.Get()) || isNear(exit.Get()));
}

void OnRailsObject::ReturnToPool()
{
    headingOff = false;
    SetEnabled(false);
    StartAtHome();
    CancelAllTasks();
    started = false;
}

// The frame

void OnRailsObject::Tick(int ms)
{
    const SmartPtr<OnRailsObject> self(this);
    Object::Tick(ms);

    if (enabled && IsPlayRunning())
    {
        if (HasReachedPool())
            return ReturnToPool();
        TickPlay(ms);
    }
    if (const SmartPtr<MorLevel> level = GetCurrentMorLevel())
        TickEndOfShift(*level);
}

void OnRailsObject::TickPlay(int ms)
{
    if (!started && !settings.enableMovementBeforeGameplay)
        Start();
    if (!started)
        return;

    if (!IsVisible() && !outOfSight)
        SetVisible(true);
    UpdateOccasionalSound(ms);
}

void OnRailsObject::TickEndOfShift(const MorLevel& level)
{
    if (level.HasShiftFinished() && !std::exchange(endOfShiftHandled, true) && settings.moveObjectAfterGameplay)
        LeaveForBackstage();
    if (!endOfShiftHandled)
        return;

    if (!level.IsOutsideStartSequence())
        Withdraw();
    else if (level.GetPhase() == LevelPhase::LevelDone && IsVisible())
        SetEnabled(false);
}

void OnRailsObject::LeaveForBackstage()
{
    backstageWaypoint = MakeSmart<OnRailsWaypoint>(settings.backstagePosition.x, settings.backstagePosition.y);
    backstageWaypoint->index = target.Get() ? target.Get()->index : 1;
    target = backstageWaypoint;
    legFinishedOverride = &OnRailsObject::Withdraw;
    MoveToTarget();
    enableMovement = false;
    SetClickable(false);
}

void OnRailsObject::Withdraw()
{
    CancelAllTasks();
    enableMovement = false;
    outOfSight = true;
    SetVisible(false);
}

// Sounds

void OnRailsObject::UpdateOccasionalSound(int ms)
{
    const OnRailsWaypoint* waypoint = target.Get();
    const bool isCustom =
        waypoint && IsWithinPath(*waypoint) && waypoint->occasionalSound.enabled && railState == RailState::AtWaypoint;
    const RailOccasionalSound& sound = isCustom ? waypoint->occasionalSound : settings.occasionalSound;
    if (!sound.enabled || sound.id.empty())
        return;

    if (soundTimer && *soundTimer > 0)
    {
        *soundTimer -= ms;
        return;
    }
    if (soundTimer)
        PlaySound(sound.id);
    soundTimer = sound.delay.Draw();
}

void OnRailsObject::PlaySound(const utf8string& soundId) const
{
    if (!soundId.empty())
        PlaySampleAtNode(this, soundId);
}
