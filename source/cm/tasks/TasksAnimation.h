#pragma once

#include "engine/scene/modifiers/ModifierGroup.h"
#include "source/cm/tasks/Actor.h"
#include "source/cm/tasks/ActorLink.h"
#include "source/cm/tasks/Timer.h"

/// A story: a tree of tasks for several actors, which the task system makes and ticks. It waits until its actors are
/// free, keeps them locked while it runs, and tells the task system's script when it begins and ends.
class TasksAnimation : public QV::ModifierGroup
{
public:
    TasksAnimation();

    static void RegisterLuaClass(QV::LuaState* state);

    int TickChildren(int ms, int pass) override;
    /// Releases the actors.
    void Finish() override;
    /// Finished or cancelled.
    bool HasEnded() const { return IsFinished() || IsCancelled(); }

    /// Each actor is listed once, and leaves the list when it is destroyed.
    void AddActor(Actor* actor);
    std::vector<Actor*> GetActors() const;
    /// An exclusive story holds every actor of the level.
    bool HoldsActor(const Actor* actor) const;

    /// An exclusive story waits until no task at all is running, any other until its own actors have none.
    bool CanStart() const;
    bool HasNonSkippableTask() const;
    bool CanSkipNow() const;
    bool IsNonSkippableOnFirstTime() const { return nonSkippableOnFirstTime; }
    bool AllowsAutoSkip() const { return allowAutoSkip; }
    void SetAllowAutoSkip(bool allow) { allowAutoSkip = allow; }
    /// Calls "onAnimationFinished" now, and not again at the end.
    void NotifyFinished();

    /// The tasks still in the tree, in the order in which a sequential story runs them.
    std::vector<TaskPtr> CollectTasks() const;
    /// Lays every walk out ahead, each from where the one before ends. The walkers are left at their destinations.
    void PrecalculateWalkToTasks();
    /// Plays every clip of the story once on its actor, in each of its outfits, so that the images are loaded.
    void PrecalculatePlayAnimationTasks();

private:
    void Begin();
    void TellTaskSystem(const char* hook);

    std::vector<ActorLink> actors;
    std::vector<ActorLock> actorLocks;
    Timer skipTimer;
    bool exclusive = false;
    bool started = false;
    bool animSkippable = true;
    bool nonSkippableOnFirstTime = false;
    bool finishedNotified = false;
    bool allowAutoSkip = true;
};
