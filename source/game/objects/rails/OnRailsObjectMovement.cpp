#include "engine/core/BindWeakly.h"
#include "engine/core/Rand.h"
#include "source/cm/level/Level.h"
#include "source/cm/tasks/kinds/FlyToTask.h"
#include "source/cm/tasks/kinds/NavigateToTask.h"
#include "source/game/objects/rails/OnRailsObject.h"
#include "source/game/objects/rails/OnRailsTransition.h"
#include "source/game/objects/rails/OnRailsWaypoint.h"

using namespace QV;

// The rails

void OnRailsObject::SetupPathWaypoints(const std::vector<utf8string>& names)
{
    const Level* level = GetCurrentLevel();
    if (!level)
        return;

    std::vector<OnRailsWaypoint*> waypoints;
    for (const utf8string& waypointName : names)
        waypoints.push_back(level->FindInGameLayer<OnRailsWaypoint>(waypointName));
    path.Add(waypoints);

    const auto findBesidePath = [level](const utf8string& waypointName) {
        auto* waypoint = waypointName.empty() ? nullptr : level->FindInGameLayer<OnRailsWaypoint>(waypointName);
        if (waypoint)
            waypoint->index = OnRailsWaypoint::BesidePath;
        return waypoint;
    };
    home = findBesidePath(settings.homeWaypoint);
    exit = findBesidePath(settings.exitWaypoint);
}

void OnRailsObject::SetupWaypointTransitions()
{
    const Level* level = GetCurrentLevel();
    if (!level)
        return;

    for (const auto& candidate : level->CollectInGameLayer<OnRailsTransition>())
    {
        if (candidate->onRailsObject == GetName())
            transitions.emplace_back(candidate);
    }
}

OnRailsTransition* OnRailsObject::FindTransition() const
{
    if (current.IsExpired() || target.IsExpired())
        return nullptr;

    for (const auto& link : transitions)
    {
        if (auto* found = link.Get(); found && found->Links(current.Get()->GetName(), target.Get()->GetName()))
            return found;
    }
    return nullptr;
}

const RailMoveParams& OnRailsObject::GetMoveParams() const
{
    const OnRailsTransition* custom = transition.Get();
    return custom && custom->move ? *custom->move : settings.move;
}

const RailIdleParams& OnRailsObject::GetIdleParams() const
{
    const OnRailsWaypoint* waypoint = target.Get();
    return waypoint && waypoint->idle ? *waypoint->idle : settings.idle;
}

// Where to go next

OnRailsWaypoint* OnRailsObject::NextWaypoint()
{
    current = target;
    if (TakesHomeDetour())
        return home.Get();
    if (path.CanChoose())
        return path.Next(target.Get());

    if (!defaultWaypoint)
    {
        defaultWaypoint = MakeSmart<OnRailsWaypoint>();
        defaultWaypoint->index = OnRailsWaypoint::BesidePath;
    }
    return defaultWaypoint.Get();
}

bool OnRailsObject::TakesHomeDetour() const
{
    using enum RailSettings::HomeMode;
    if (home.IsExpired() || target == home)
        return false;
    return settings.homeMode == Always ||
           (settings.homeMode == Random && GetRandom().NextInt(100) < settings.homeModeRandomness);
}

void OnRailsObject::AdvanceTarget()
{
    target = predicted.IsExpired() ? NextWaypoint() : predicted.Get();
}

std::optional<PointF> OnRailsObject::GetPredictedWaypoint() const
{
    if (path.GetCount() == 0 || predicted.IsExpired())
        return std::nullopt;
    return predicted.Get()->GetLocation();
}

bool OnRailsObject::IsHeadingOff() const
{
    return !target.IsExpired() && (target == home || target == exit);
}

bool OnRailsObject::IsWithinPath(const OnRailsWaypoint& waypoint) const
{
    return waypoint.index >= OnRailsWaypoint::BesidePath && waypoint.index <= path.GetCount();
}

// Legs

void OnRailsObject::MoveToTarget()
{
    headingOff = headingOff || IsHeadingOff();
    railState = RailState::Moving;
    waitingForClick = false;
    outOfSight = false;
    predicted.Reset();

    CancelAllTasks();
    if (StartLeg())
    {
        SetClickable(false);
        railDirection = NoDirection;
    }
    else
    {
        StopMovement();
    }
    if (clickableDuringMovement && !IsHeadingOff())
        SetClickable(true);
}

bool OnRailsObject::StartLeg()
{
    const SmartPtr<OnRailsWaypoint> destination = target.Lock();
    if (!enableMovement || !destination || target == current || !IsWithinPath(*destination))
        return false;

    OnRailsTransition* custom = FindTransition();
    transition = custom;
    const utf8string mode = custom && custom->moveMode ? *custom->moveMode : settings.moveMode;
    if (mode == "Teleport")
    {
        StartTeleport();
        return true;
    }
    if (mode != "Fly" && mode != "Walk")
        return false;

    const TaskPtr leg = mode == "Fly" ? PrepareFlight(*destination) : PrepareWalk(*destination);
    if (legFinishedOverride)
        leg->finishCallback = BindWeakly(this, std::exchange(legFinishedOverride, nullptr));
    AddTask(leg);
    return true;
}

TaskPtr OnRailsObject::PrepareFlight(const OnRailsWaypoint& destination)
{
    const auto isEnabled = [custom = transition.Get()](std::optional<bool> OnRailsTransition::*replacement, bool own) {
        return custom ? (custom->*replacement).value_or(own) : own;
    };
    const bool preFly = isEnabled(&OnRailsTransition::preFlyAnimEnabled, settings.preFlyAnimEnabled);
    const bool postFly = isEnabled(&OnRailsTransition::postFlyAnimEnabled, settings.postFlyAnimEnabled);

    const RailMoveParams& move = GetMoveParams();
    const auto flight =
        std::make_shared<FlyToTask>(Target(destination.GetLocation()), GetIdleParams().floor, move.flySpeed);
    flight->flyCurve = move.flyCurve;
    flight->flyFloor = move.flyFloor;
    flight->finishCallback =
        BindWeakly(this, postFly ? &OnRailsObject::PlayPostFlyAnimation : &OnRailsObject::OnArrived);

    const utf8string facing = target == home ? settings.idle.direction : GetIdleParams().direction;
    flight->SetPrediction(facing);
    if (facing == "Prediction")
        predicted = NextWaypoint();

    if (!settings.idleClip.name.empty())
        SetBaseAnimation(settings.idleClip.name);
    QueueCall(preFly ? &OnRailsObject::PlayPreFlyAnimation : &OnRailsObject::PlayFlyAnimation);
    return flight;
}

TaskPtr OnRailsObject::PrepareWalk(const OnRailsWaypoint& destination)
{
    const auto walk = std::make_shared<NavigateToTask>(Target(destination.GetLocation()));
    walk->navigateSpeed = GetMoveParams().walkSpeed;
    walk->finishCallback =
        BindWeakly(this, destination.HasPendingAction() ? &OnRailsObject::StartActionCycle : &OnRailsObject::OnArrived);
    return walk;
}

void OnRailsObject::StartTeleport()
{
    outOfSight = true;
    SetVisible(false);
    QueueWait(GetMoveParams().teleportDelay);
    QueueCall(legFinishedOverride ? std::exchange(legFinishedOverride, nullptr) : &OnRailsObject::OnTeleportArrived);
}

void OnRailsObject::StopMovement()
{
    CancelAllTasks();
    enableMovement = false;
    OnArrived();
}

// Arrival

void OnRailsObject::OnTeleportArrived()
{
    const RailIdleParams idle = GetIdleParams();
    if (const OnRailsWaypoint* destination = target.Get())
        SetLocation(destination->GetX(), destination->GetY());
    SetWorldFloor(idle.floor);
    OnArrived();
    // Without rests it is on its way again already.
    SetVisible(enabled && !outOfSight);

    if (idle.direction == "Prediction")
    {
        if (!target.IsExpired() && !current.IsExpired())
            SetFlipHorizontal(target.Get()->GetX() > current.Get()->GetX());
    }
    else if (idle.direction != "Auto")
    {
        SetFlipHorizontal(idle.direction == "Right");
    }
}

void OnRailsObject::OnArrived()
{
    railState = RailState::AtWaypoint;
    outOfSight = false;

    const SmartPtr<OnRailsWaypoint> waypoint = target.Lock();
    if (settings.enableWaitOnWaypoints && waypoint)
    {
        if (std::exchange(waypoint->actionExhausted, false) && !exit.IsExpired())
        {
            target = exit;
            MoveToTarget();
            SetClickable(false);
            return;
        }
        RestAt(*waypoint);
    }
    else if (!settings.enableWaitOnWaypoints && enableMovement)
    {
        AdvanceTarget();
        MoveToTarget();
    }

    if (waitingForClick || (!current.IsExpired() && current.Get()->pauseUntilClick))
        SetClickable(true);
}

void OnRailsObject::RestAt(const OnRailsWaypoint& waypoint)
{
    PlaySound(waypoint.onArriveSound);
    PlayIdleAnimation();
    QueueWait(GetIdleParams().duration.Draw());

    waitingForClick = waypoint.pauseUntilClick;
    if (!waitingForClick && !IsHeadingOff())
    {
        if (enableMovement)
            AdvanceTarget();
        QueueCall(&OnRailsObject::MoveToTarget);
    }
    SetClickable(AllowsInteractionAt(current.Get()));
}

void OnRailsObject::StartActionCycle()
{
    CancelAllTasks();
    const OnRailsWaypoint* waypoint = target.Get();
    if (!waypoint)
        return OnArrived();

    QueueCall(&OnRailsObject::PlayStartAnimation);
    QueueWait(static_cast<float>(waypoint->startAnimationWaitTime));
    QueueCall(&OnRailsObject::PerformWaypointAction);
    QueueCall(&OnRailsObject::PlayIdleAnimation);
    QueueWait(GetIdleParams().duration.Draw());
}

void OnRailsObject::PerformWaypointAction()
{
    OnRailsWaypoint* waypoint = target.Get();
    if (waypoint && waypoint->isAction)
        waypoint->PerformAction();
    QueueCall(waypoint && waypoint->HasPendingAction() ? &OnRailsObject::StartActionCycle : &OnRailsObject::OnArrived);
}
