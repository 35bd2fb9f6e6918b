#include "source/cm/level/Level.h"
#include "source/game/objects/rails/OnRailsObject.h"
#include "source/game/objects/rails/OnRailsWaypoint.h"

using namespace QV;

bool OnRailsObject::OnClick()
{
    // The notification has come round to it again.
    if (notifying)
        return true;

    const SmartPtr<OnRailsObject> self(this);
    const OnRailsWaypoint* waypoint = current.Get();
    PlaySound(waypoint && !waypoint->interactionSound.empty() ? waypoint->interactionSound : settings.interactionSound);

    const Level* level = GetCurrentLevel();
    const bool reacts = started && level && level->IsGameplayRunning();
    if (!reacts || ReactToClick())
        NotifyOther();
    return true;
}

bool OnRailsObject::AllowsInteractionAt(const OnRailsWaypoint* waypoint) const
{
    return waypoint ? waypoint->enableInteraction.value_or(settings.enableInteraction) : settings.enableInteraction;
}

/// The waypoint whose click action and clip replace the object's; null when there is none.
const OnRailsWaypoint* OnRailsObject::GetInteractionWaypoint() const
{
    const OnRailsWaypoint* waypoint = current.Get();
    return waypoint && waypoint->enableInteraction.value_or(false) ? waypoint : nullptr;
}

bool OnRailsObject::ReactToClick()
{
    if (!enableMovement && settings.enableOnClick)
    {
        CancelAllTasks();
        enableMovement = true;
        SetClickable(AllowsInteractionAt(target.Get()));
        Start();
    }
    if (railState == RailState::Moving && !clickableDuringMovement)
        return true;

    if (waitingForClick || (!current.IsExpired() && current.Get()->pauseUntilClick))
    {
        enableMovement = true;
        if (waitingForClick)
            AdvanceTarget();
        MoveToTarget();
        return false;
    }

    const OnRailsWaypoint* custom = GetInteractionWaypoint();
    RunClickAction(custom ? custom->onClickAction : settings.onClickAction);
    return true;
}

void OnRailsObject::RunClickAction(const utf8string& action)
{
    static constexpr struct
    {
        const char* name;
        Action run;
    } actions[] = {
        {"Go home waypoint", &OnRailsObject::GoHome},        {"Go exit waypoint", &OnRailsObject::GoToExit},
        {"Go next waypoint", &OnRailsObject::MoveToTarget},  {"Go random waypoint", &OnRailsObject::GoToRandomWaypoint},
        {"Toggle movement", &OnRailsObject::ToggleMovement}, {"Play animation", &OnRailsObject::PlayClickAnimation},
    };

    for (const auto& known : actions)
    {
        if (action == known.name)
            return (this->*known.run)();
    }
}

void OnRailsObject::GoHome()
{
    if (home.IsExpired() || current == home)
        return;

    current = target;
    target = home;
    MoveToTarget();
}

void OnRailsObject::GoToExit()
{
    if (exit.IsExpired() || current == exit)
        return;

    target = exit;
    headingOff = true;
    SetClickable(false);
    CancelAllTasks();

    // It leaves at the end of the clip or of the wait, whichever comes first.
    QueueWait(static_cast<float>(onClickAnimationDuration));
    QueueCall(&OnRailsObject::MoveToTarget);
    if (settings.onClickClip.name.empty())
        PlayIdleAnimation();
    else
        PlayClip(settings.onClickClip, &OnRailsObject::OnClickAnimationFinished);
}

void OnRailsObject::GoToRandomWaypoint()
{
    if (path.GetCount() == 0)
        return;

    target = path.PickRandom(current.Get());
    MoveToTarget();
}

void OnRailsObject::ToggleMovement()
{
    if (enableMovement)
        return StopMovement();

    enableMovement = true;
    MoveToTarget();
}

void OnRailsObject::PlayClickAnimation()
{
    const OnRailsWaypoint* custom = GetInteractionWaypoint();
    const Animation clip = custom ? custom->onClickClip : settings.onClickClip;
    if (clip.name.empty())
        return;

    // The end of the rest would cut the clip short, and only the clip's end turns the movement on again.
    if (railState != RailState::Moving)
        CancelAllTasks();
    SetClickable(false);
    movedBeforeClickAnimation = std::exchange(enableMovement, false);
    PlayClip(clip, &OnRailsObject::ResumeAfterClickAnimation);
}

void OnRailsObject::ResumeAfterClickAnimation()
{
    if (railState != RailState::Idle)
        return OnClickAnimationFinished();

    // It has no leg to go on with: it was clicked before its first, or never travels.
    enableMovement = movedBeforeClickAnimation;
    SetClickable(settings.enableInteraction);
    Start();
}

void OnRailsObject::OnClickAnimationFinished()
{
    if (railState == RailState::Idle)
        return;

    enableMovement = true;
    MoveToTarget();
}

void OnRailsObject::NotifyOther()
{
    const Level* level = GetCurrentLevel();
    if (!level || settings.notifyOther.empty())
        return;

    if (const utf8string& only = settings.notifyOnlyInWpt; !only.empty())
    {
        const OnRailsWaypoint* waypoint = path.Find(only);
        if (!waypoint && only == settings.homeWaypoint)
            waypoint = home.Get();
        if (!waypoint || waypoint->GetWorldX() != GetWorldX())
            return;
    }

    if (const SmartPtr<Object> other = level->GetObject(settings.notifyOther))
    {
        notifying = true;
        other->CallHook("onClick");
        notifying = false;
    }
}
