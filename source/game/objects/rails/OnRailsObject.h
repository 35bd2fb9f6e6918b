#pragma once

#include "source/game/customers/MorCharacter.h"
#include "source/game/objects/rails/RailPath.h"
#include "source/game/objects/rails/RailSettings.h"

#include <optional>
#include <vector>

class MorLevel;
class OnRailsTransition;

/// An ambient figure that flies, walks or teleports between waypoints by itself, rests at them and answers clicks.
///
/// Its script names the path with "setupPathWaypoints" once the waypoints exist; it starts when the play does. Every
/// leg and rest is a short queue of its own tasks, the last of which plans the next; they need the scripts' CallTask.
/// It is a character in name only: it has no type, and each of its clips names a whole image.
class OnRailsObject : public MorCharacter
{
public:
    enum class RailState
    {
        /// At rest without a plan.
        Idle,
        Moving,
        AtWaypoint,
    };

    OnRailsObject();
    /// The copy has the settings, but no rails, and is not started.
    OnRailsObject(const OnRailsObject& other);
    ~OnRailsObject() override;

    // Life cycle (OnRailsObject.cpp)

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;
    QV::SmartPtr<MorCharacter> Clone() const override;
    void Tick(int ms) override;
    /// Does nothing outside of play, unless it may move before that.
    void Start();
    /// Only moves it there.
    void StartAtHome();
    /// Disabling hides it at once; it shows again with the next tick of play.
    void SetEnabled(bool value);
    bool IsEnabled() const { return enabled; }

    // Looks (OnRailsObjectClips.cpp)

    void PlayIdleAnimation();
    void SetDirection(int newDirection) override;
    /// Its floor only sorts it, so its feet stay at the bottom of its picture.
    void OnFloorChanged() override;

    // Movement (OnRailsObjectMovement.cpp)

    /// Appends to the path, and finds the home and the exit.
    void SetupPathWaypoints(const std::vector<QV::utf8string>& names);
    /// Takes the level's transitions that name this object.
    void SetupWaypointTransitions();
    bool IsOnRails() const override { return true; }
    std::optional<QV::PointF> GetPredictedWaypoint() const override;

    // Clicks (OnRailsObjectClicks.cpp)

    bool OnClick() override;

    bool clickableDuringMovement = false;
    bool usingOnrailsObjectSelector = false;
    /// In ms: the longest that its click clip delays its way to the exit.
    int onClickAnimationDuration = 1000;

private:
    using Action = void (OnRailsObject::*)();
    using WaypointLink = QV::WeakPtr<OnRailsWaypoint>;

    static constexpr int NoDirection = 4;

    // OnRailsObject.cpp
    void CancelAllTasks();
    void QueueWait(float ms);
    void QueueCall(Action action);
    void TickPlay(int ms);
    bool HasReachedPool() const;
    void ReturnToPool();
    void TickEndOfShift(const MorLevel& level);
    void LeaveForBackstage();
    void Withdraw();
    void UpdateOccasionalSound(int ms);
    void PlaySound(const QV::utf8string& soundId) const;

    // OnRailsObjectClips.cpp
    /// A clip that cannot be shown counts as finished at once.
    void PlayClip(const Animation& clip, Action onFinished = nullptr);
    const Animation& ChooseFlyClip(Animation RailFlyClips::*clip) const;
    void PlayPreFlyAnimation();
    void PlayFlyAnimation();
    void PlayPostFlyAnimation();
    void PlayStartAnimation();

    // OnRailsObjectMovement.cpp
    OnRailsWaypoint* NextWaypoint();
    bool TakesHomeDetour() const;
    void AdvanceTarget();
    bool IsHeadingOff() const;
    bool IsWithinPath(const OnRailsWaypoint& waypoint) const;
    OnRailsTransition* FindTransition() const;
    const RailMoveParams& GetMoveParams() const;
    const RailIdleParams& GetIdleParams() const;
    void MoveToTarget();
    /// False when there is nowhere to go, or no way to.
    bool StartLeg();
    TaskPtr PrepareFlight(const OnRailsWaypoint& destination);
    TaskPtr PrepareWalk(const OnRailsWaypoint& destination);
    void StartTeleport();
    void OnTeleportArrived();
    void OnArrived();
    void RestAt(const OnRailsWaypoint& waypoint);
    void StartActionCycle();
    void PerformWaypointAction();
    void StopMovement();

    // OnRailsObjectClicks.cpp
    bool AllowsInteractionAt(const OnRailsWaypoint* waypoint) const;
    /// False when the click only ended a pause, and goes no further.
    bool ReactToClick();
    void RunClickAction(const QV::utf8string& action);
    const OnRailsWaypoint* GetInteractionWaypoint() const;
    void GoHome();
    void GoToExit();
    void GoToRandomWaypoint();
    void ToggleMovement();
    void PlayClickAnimation();
    void OnClickAnimationFinished();
    void ResumeAfterClickAnimation();
    void NotifyOther();

    RailSettings settings;
    RailPath path;
    std::vector<QV::WeakPtr<OnRailsTransition>> transitions;
    WaypointLink home;
    WaypointLink exit;
    /// Its own, which are not in the level: where it goes when its path offers nothing, and after the shift.
    QV::SmartPtr<OnRailsWaypoint> defaultWaypoint;
    QV::SmartPtr<OnRailsWaypoint> backstageWaypoint;

    /// The end of the running or the next leg.
    WaypointLink target;
    /// The target at the time when the one after it was chosen: at rest, normally where it stands.
    WaypointLink current;
    /// Chosen at take-off, so that it can land facing that way.
    WaypointLink predicted;
    /// That of the running leg.
    QV::WeakPtr<OnRailsTransition> transition;
    /// Replaces the arrival of the next flight or walk.
    Action legFinishedOverride = nullptr;

    RailState railState = RailState::Idle;
    bool enableMovement = true;
    bool enabled = true;
    bool started = false;
    /// It has set out for its home or exit.
    bool headingOff = false;
    /// It rests at a waypoint that only a click makes it leave.
    bool waitingForClick = false;
    /// In a teleport or backstage, where the tick must not show it.
    bool outOfSight = false;
    bool endOfShiftHandled = false;
    bool notifying = false;
    bool movedBeforeClickAnimation = false;
    int railDirection = Down;
    /// In ms until the next occasional sound; empty until the first wait is drawn.
    std::optional<double> soundTimer;
};
