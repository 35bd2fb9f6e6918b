#pragma once

#include "source/cm/tasks/Facing.h"
#include "source/cm/tasks/PathFollower.h"
#include "source/cm/tasks/Task.h"
#include "source/cm/world/grid/GridNode.h"

/// Walks a character to a target, around what blocks the grid, and ends exactly on the target's rounded position. It
/// plans anew when the target moves. A walk to a queue position follows the character's link through the queue, and
/// ends only on a position that the queue calls final.
///
/// It fails to start when the character is there already, or when there is no character or grid. The keys "straight",
/// "newAnimationWalkSpeed", "walkEasing", "easeInitialSpeed" and "walkFrameTime" of its table are read as they are
/// needed.
class WalkToTask : public Task
{
public:
    explicit WalkToTask(const Target& target = {});

    static void RegisterLuaClass(QV::LuaState* state);

    const Target& GetTarget() const { return target; }
    QV::utf8string GetWalkAnimation() const { return walkAnimation.empty() ? "walk" : walkAnimation; }
    /// Lays the walk out ahead of time, from that point. It then never plans again.
    void PrecalculatePath(const QV::PointF& from);

    bool Start() override;
    bool Step(int ms) override;
    void OnFinish() override;
    void OnCancel() override;

    // What a character that is in no queue does on arrival. "Previous" is the clip that it had before the walk.
    bool playDefaultOnFinish = true;
    bool playPreviousOnFinish = false;
    Facing directionOnFinish = Character::Down;

private:
    bool IsToQueue() const { return target.GetKind() == Target::Kind::QueuePosition; }
    void LinkToQueue(Character& character);
    /// False when the character has left the queue.
    bool FollowQueue(const Character& character);
    void PlanWalk(Character& character);
    void CalculatePath(const Character& character, const QV::PointF& from);
    void BeginWalking(Character& character);
    void PlayWalkClip(Character& character, int frameTime) const;
    float GetSpeed(const Character& character) const;
    bool CheckArrival(Character& character, const QV::PointF& goal);

    Target target;
    QV::utf8string walkAnimation;
    Animation savedAnimation;
    std::uint32_t pathMask = GridNode::Blocked;

    PathFollower path;
    bool pathGiven = false;
    /// Where the target was when the path was planned.
    QV::PointF plannedGoal;
    bool waitingInQueue = false;
    /// In ms. The expected duration is the period of the easing.
    float walkDuration = 0;
    float elapsed = 0;
};
