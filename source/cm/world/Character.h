#pragma once

#include "source/cm/world/Object.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace QV
{
class SoundNode;
}

class QueuePosition;
class Station;

/// The states that the game itself gives a character; scripts use any others.
namespace CharacterState
{
inline constexpr const char* Idle = "idle";
inline constexpr const char* Walking = "walking";
inline constexpr const char* Leaving = "leaving";
} // namespace CharacterState

/// The level object that walks. It has a named state, a direction and an emotion that choose among its animations'
/// variants, and may stand at a station or in a queue, whose multipliers and adders then apply to its values.
///
/// Its description is laid over `characterTypes.default` and the type that "traits" names. Each of the three goes
/// through the most derived Setup, so an override runs several times for one character.
class Character : public Object
{
public:
    enum Direction
    {
        Up,
        Down,
        Left,
        Right,
    };
    static constexpr std::array<const char*, 4> DirectionNames = {"up", "down", "left", "right"};
    /// From its name or its number; empty for anything else.
    static std::optional<Direction> ParseDirection(const QV::LuaVar& value);

    Character();
    /// The copy names the same station and queue position, but occupies neither.
    Character(const Character& other);
    ~Character() override;

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;
    void OnCreate() override;

    // State

    const QV::utf8string& GetState() const { return state; }
    /// Calls "onStateLeave" and "onStateEnter", for an unchanged state too, but neither for the empty one.
    void SetState(QV::utf8string newState);
    /// The defaults of the two hooks: a walking character is not rounded to whole pixels.
    virtual void OnStateEnter(const QV::utf8string& newState, const QV::utf8string& oldState);
    virtual void OnStateLeave(const QV::utf8string& oldState, const QV::utf8string& newState);

    // Looks

    Direction GetDirection() const { return direction; }
    /// Ignores what is no Direction. A walk keeps its place in the step cycle.
    void SetDirection(int newDirection) override;
    const QV::utf8string& GetEmotion() const { return GetAppearance("emo"); }
    virtual void SetEmotion(const QV::utf8string& emotion);
    /// Keeps the anchor at the feet.
    void OnFloorChanged() override;
    virtual QV::utf8string GetSelectSound() const { return selectSound; }

    // Walking

    /// In units a second, at least 1.
    float GetWalkSpeed() const;
    /// The key of the present walking style in the script's "walkFrameDistanceList".
    virtual QV::utf8string GetWalkAnimation() const;
    /// A walk animation runs as fast as the character moves, so that its feet do not slide.
    int GetDefaultFrameTime(const QV::utf8string& name) const override;
    /// Customers keep off the cells that are closed to them.
    virtual bool IsCustomer() const { return false; }
    virtual void OnWalkStart() {}
    virtual void OnWalkFinished(const Target& /*target*/) {}
    /// These do nothing without a walk sound. With `remove` it is stopped for good.
    void PauseWalkSound(bool remove);
    void ResumeWalkSound();

    // Places

    Station* GetStation() const { return station.Get(); }
    /// For the station to call: see Station::Place and Station::Leave.
    virtual void SetStation(Station* newStation);
    virtual void ClearStation() { station.Reset(); }

    /// Empty when it holds no position, or that no longer exists.
    std::shared_ptr<QueuePosition> GetQueueLink() const { return queueLink.lock(); }
    /// Gives up the old position and occupies the new one, whose earlier occupant is not told. Ignores an empty one.
    void SetQueueLink(const std::shared_ptr<QueuePosition>& position);
    void ResetQueueLink(bool rearranged);
    /// Has its queue rearrange, once until the next ResetQueueLink(false). The walk calls it on reaching the queue.
    virtual void RearrangeQueue();
    bool IsQueueRearranged() const { return queueRearranged; }

    float CalcValue(QV::LuaText key, float defaultValue) const override;
    /// That of its station, else of the object at which it queues, else its own.
    Target GetWorkTarget() const override;

    /// The distance covered by one frame of a walk animation.
    float walkFrameDistanceHor = 1;
    float walkFrameDistanceVer = 1;
    float verticalWalkMultiplier = 1;
    QV::utf8string selectSound;
    /// A walk moves the position lock to its target when it starts.
    bool doWalkToLock = false;
    bool needsToExitForLevelEnd = true;

    /// The loop that plays while it walks, if it has been given one, and the volume that it should have.
    QV::SmartPtr<QV::SoundNode> walkSound;
    float walkSoundVolume = 1;

protected:
    void CollectAnimationResources(const QV::utf8string& name, AnimationCandidateList& list) const override;
    /// For constructors: it calls no hook.
    void SetInitialState(const QV::utf8string& name) { state = name; }

private:
    bool IsFacingSideways() const { return direction == Left || direction == Right; }
    void ApplyType(const QV::LuaVar& type);
    void DropQueueLink();

    QV::utf8string state;
    Direction direction = Down;
    QV::WeakPtr<Station> station;
    std::weak_ptr<QueuePosition> queueLink;
    bool queueRearranged = false;
    bool savedRoundPos = true;
    /// The types whose Setup is under way, which cuts a cycle of "traits" short.
    std::vector<QV::LuaVar> typesBeingApplied;
};
