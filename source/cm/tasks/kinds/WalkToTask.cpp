#include "source/cm/tasks/kinds/WalkToTask.h"

#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/Queue.h"
#include "source/cm/world/grid/Grid.h"

#include <algorithm>

namespace
{

constexpr float MsPerSecond = 1000;
/// Longer steps than any frame are those of a skipped story, which count for no challenge.
constexpr int MaxReportedStepMs = 200;

/// How far the speed has gone from the initial speed to the walk speed, at a fraction of the expected duration.
float GetEasedShare(std::string_view easing, float fraction)
{
    const float t = std::min(fraction, 1.0f);
    if (easing == "easeIn")
        return t * t;
    if (easing == "easeOut")
        return t * (2 - t);
    if (easing != "easeInOut")
        return 1;

    // A walk that outlasts its duration goes on speeding up, to one and a half times.
    const float halves = 2 * fraction;
    if (halves < 1)
        return halves * halves * halves / 2;
    const float past = std::min(halves - 2, 1.0f);
    return (past * past * past + 2) / 2;
}

std::uint32_t GetClosedGround(const Level& level, const Character& character)
{
    if (level.IsInStory())
        return 0;
    if (&character == level.GetHero())
        return GridNode::ClosedToHero;
    if (&character == level.GetObject("veska"))
        return GridNode::ClosedToVeska;
    return character.IsCustomer() ? std::uint32_t{GridNode::ClosedToCustomers} : 0;
}

void ReportDistance(const Character& character, float distance)
{
    Level* level = GetCurrentLevel();
    if (!level)
        return;
    if (&character == level->GetHero())
        level->OnHeroWalk(distance);
    else
        level->OnCharacterWalk(distance, character.GetName());
}

} // namespace

WalkToTask::WalkToTask(const Target& target) : target(target)
{
    SetLuaClass("WalkToTask");
}

void WalkToTask::RegisterLuaClass(QV::LuaState* state)
{
    const auto ignoresBlocking = [](WalkToTask& self) { return (self.pathMask & GridNode::Blocked) == 0; };
    const auto setIgnoreBlocking = [](WalkToTask& self, bool ignore) {
        self.pathMask = ignore ? self.pathMask & ~GridNode::Blocked : self.pathMask | GridNode::Blocked;
    };

    QV::LuaClass<WalkToTask, Task>(state, "WalkToTask")
        .Property("playDefaultOnFinish", &WalkToTask::playDefaultOnFinish)
        .Property("playPreviousOnFinish", &WalkToTask::playPreviousOnFinish)
        .Property("directionOnFinish", &WalkToTask::directionOnFinish)
        .Property("ignoreBlocking", ignoresBlocking, setIgnoreBlocking)
        .Setter("target", &WalkToTask::target)
        .Setter("walkAnimation", &WalkToTask::walkAnimation);
}

void WalkToTask::PrecalculatePath(const QV::PointF& from)
{
    const auto character = GetActorAs<Character>();
    if (!character)
        return;
    pathGiven = true;
    CalculatePath(*character, from);
}

bool WalkToTask::Start()
{
    elapsed = 0;
    const auto character = GetActorAs<Character>();
    if (!character || !GetCurrentLevelGrid() || target.IsLost())
        return false;

    savedAnimation = character->currentAnimation;
    character->OnWalkStart();
    LinkToQueue(*character);
    if (!pathGiven)
        PlanWalk(*character);
    if (CheckArrival(*character, target.GetRoundedPosition()))
        return false;

    BeginWalking(*character);
    Step(0);
    return true;
}

void WalkToTask::LinkToQueue(Character& character)
{
    waitingInQueue = false;
    const auto position = QV::SharedFrom(target.GetQueuePosition());
    if (!position)
        character.ResetQueueLink(false);
    else if (position != character.GetQueueLink())
        character.SetQueueLink(position);
}

bool WalkToTask::FollowQueue(const Character& character)
{
    const auto link = character.GetQueueLink();
    if (link && link.get() != target.GetQueuePosition())
    {
        target = Target(link.get());
        waitingInQueue = false;
    }
    return link != nullptr;
}

void WalkToTask::PlanWalk(Character& character)
{
    plannedGoal = target.GetRoundedPosition();
    if (const Level* level = GetCurrentLevel())
        pathMask |= GetClosedGround(*level, character);
    CalculatePath(character, character.GetPosition());
}

void WalkToTask::CalculatePath(const Character& character, const QV::PointF& from)
{
    const QV::LuaVar& settings = GetLuaTable();
    const float length = path.Plan(character, from, target, !settings.GetField("straight").AsBool(), pathMask);

    const float newSpeed = settings.Get("newAnimationWalkSpeed", 0.0f);
    const float speed =
        newSpeed > 0 ? std::max(newSpeed, settings.Get("easeInitialSpeed", 0.0f)) : character.GetWalkSpeed();
    walkDuration = length / speed * MsPerSecond;
}

void WalkToTask::BeginWalking(Character& character)
{
    OverrideActorSpeed(character, GetLuaTable().Get("newAnimationWalkSpeed", 0.0f), "animationWalkSpeed",
                       "originalAnimationWalkSpeed");
    if (character.doWalkToLock)
        character.SetPositionLock(target);
    character.SetState(CharacterState::Walking);

    const int frameTime = GetLuaTable().Get("walkFrameTime", 0);
    PlayWalkClip(character, frameTime > 0 ? frameTime : Animation::DefaultFrameTime);
    character.ResumeWalkSound();
}

void WalkToTask::PlayWalkClip(Character& character, int frameTime) const
{
    character.PlayAnimationDesc(GetWalkAnimation(), Animation::Endless, Animation::WhenFinished::Stay, frameTime);
}

bool WalkToTask::Step(int ms)
{
    elapsed += static_cast<float>(ms);
    const auto character = GetActorAs<Character>();
    if (!character || (IsToQueue() && !FollowQueue(*character)))
        return true;

    const QV::SmartPtr<Grid> grid = GetCurrentLevelGrid();
    if (!grid || target.IsLost())
    {
        character->PauseWalkSound(false);
        character->SetState(CharacterState::Idle);
        return true;
    }

    const QV::PointF goal = target.GetRoundedPosition();
    if (goal != plannedGoal && !pathGiven)
    {
        PlayWalkClip(*character, Animation::DefaultFrameTime);
        PlanWalk(*character);
        waitingInQueue = false;
    }
    if (waitingInQueue)
    {
        character->RearrangeQueue();
        return false;
    }

    const float stride = static_cast<float>(ms) * GetSpeed(*character) / MsPerSecond;
    const float distance = path.Advance(*character, *grid, stride, goal);
    if (ms < MaxReportedStepMs)
        ReportDistance(*character, distance);
    return CheckArrival(*character, goal);
}

float WalkToTask::GetSpeed(const Character& character) const
{
    const float walkSpeed = character.GetWalkSpeed();
    const QV::LuaVar easing = GetLuaTable().GetField("walkEasing");
    if (walkDuration <= 0 || easing.IsNil())
        return walkSpeed;
    const float initialSpeed = GetLuaTable().Get("easeInitialSpeed", 0.0f);
    return initialSpeed + (walkSpeed - initialSpeed) * GetEasedShare(easing.ToStringView(), elapsed / walkDuration);
}

bool WalkToTask::CheckArrival(Character& character, const QV::PointF& goal)
{
    if (path.GetPosition() != goal)
        return false;

    character.PauseWalkSound(false);
    if (!IsToQueue())
    {
        character.SetState(CharacterState::Idle);
        return true;
    }

    character.SetDirection(Character::Down);
    character.PlayDefaultAnimation();
    const auto link = character.GetQueueLink();
    waitingInQueue = link && link->GetQueue() && !link->GetQueue()->IsFinalPosition(link.get());
    if (waitingInQueue)
        return false;
    character.RearrangeQueue();
    return true;
}

void WalkToTask::OnFinish()
{
    const auto character = GetActorAs<Character>();
    if (!character)
        return;
    if (!character->GetQueueLink())
    {
        if (playDefaultOnFinish)
            character->PlayDefaultAnimation();
        if (playPreviousOnFinish)
            character->PlayAnimation(savedAnimation);
        directionOnFinish.ApplyTo(*character);
    }
    character->OnWalkFinished(target);
}

void WalkToTask::OnCancel()
{
    if (const auto character = GetActorAs<Character>())
    {
        character->SetState(CharacterState::Idle);
        character->PlayDefaultAnimation();
    }
}
