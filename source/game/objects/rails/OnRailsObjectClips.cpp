#include "engine/core/BindWeakly.h"
#include "engine/core/Numeric.h"
#include "source/game/objects/rails/OnRailsObject.h"
#include "source/game/objects/rails/OnRailsTransition.h"
#include "source/game/objects/rails/OnRailsWaypoint.h"

using namespace QV;

namespace
{

const char* GetWalkSuffix(int direction)
{
    if (direction == Character::Left || direction == Character::Right)
        return "_right";
    return direction == Character::Up ? "_up" : "";
}

} // namespace

void OnRailsObject::OnFloorChanged()
{
    SetAnchorPosition(GetWidth() / 2, GetHeight());
}

void OnRailsObject::PlayClip(const Animation& clip, Action onFinished)
{
    const bool isNamed = !clip.name.empty();
    if (isNamed)
        SetBaseAnimation(clip.name);

    if (isNamed && CanPlayAnimation(clip.name))
    {
        Animation played(clip);
        if (onFinished)
            played.SetFinishedAction(BindWeakly(this, onFinished));
        PlayAnimation(played);
    }
    else if (onFinished)
    {
        (this->*onFinished)();
    }
}

void OnRailsObject::PlayIdleAnimation()
{
    const SmartPtr<OnRailsWaypoint> waypoint = target.Lock();
    PlayClip(waypoint && !waypoint->idleClip.name.empty() ? waypoint->idleClip : settings.idleClip);
}

void OnRailsObject::PlayStartAnimation()
{
    if (const SmartPtr<OnRailsWaypoint> waypoint = target.Lock(); waypoint && !waypoint->startClip.name.empty())
        PlayClip(waypoint->startClip);
    else
        PlayIdleAnimation();
}

const Animation& OnRailsObject::ChooseFlyClip(Animation RailFlyClips::*clip) const
{
    const OnRailsTransition* custom = transition.Get();
    return custom && !(custom->flyClips.*clip).name.empty() ? custom->flyClips.*clip : settings.flyClips.*clip;
}

void OnRailsObject::PlayPreFlyAnimation()
{
    PlayClip(ChooseFlyClip(&RailFlyClips::preFly), &OnRailsObject::PlayFlyAnimation);
}

void OnRailsObject::PlayFlyAnimation()
{
    PlayClip(ChooseFlyClip(&RailFlyClips::fly));
}

void OnRailsObject::PlayPostFlyAnimation()
{
    PlayClip(ChooseFlyClip(&RailFlyClips::postFly), &OnRailsObject::OnArrived);
}

void OnRailsObject::SetDirection(int newDirection)
{
    if (newDirection == railDirection && IsPlayingAnimation())
        return;

    railDirection = newDirection;
    const int lastFrame = GetFrameCount() - 1;
    const float phase = lastFrame > 0 ? static_cast<float>(GetFrame()) / static_cast<float>(lastFrame) : 0;
    SetFlipHorizontal(false);

    const Animation& walk = settings.walkClip;
    const utf8string clipName = walk.name.empty() ? defaultSection + "_walk" + GetWalkSuffix(newDirection) : walk.name;
    SetBaseAnimation(clipName);
    if (!CanPlayAnimation(clipName))
    {
        if (const OnRailsWaypoint* waypoint = target.Get())
            SetFlipHorizontal(GetWorldX() > waypoint->GetWorldX());
        return;
    }

    if (walk.name.empty())
        PlayAnimationDesc(clipName, walk.cycles, walk.whenFinished, walk.frameTime, walk.playbackType);
    else
        PlayAnimation(walk);
    if (newDirection == Left)
        SetFlipHorizontal(true);
    // The steps keep their rhythm through a turn.
    if (currentAnimation.name.Contains("walk"))
        SetFrame(Truncate(static_cast<float>(GetFrameCount() - 1) * phase));
}
