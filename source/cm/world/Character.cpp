#include "source/cm/world/Character.h"

#include "engine/core/Numeric.h"
#include "engine/scene/SoundNode.h"
#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/Queue.h"
#include "source/cm/world/QueueStation.h"

#include <algorithm>

namespace
{

constexpr int EmotionWorth = 16;
constexpr int DirectionWorth = 32;
constexpr float DefaultWalkSpeed = 600;
constexpr float MsPerSecond = 1000;

bool IsWalkAnimation(const QV::utf8string& name)
{
    return name.Contains("walk");
}

/// Applies the place's multiplier for the key, and then its adder.
float ApplyValueModifiers(QV::LuaText key, float value, const QV::LuaObject* place)
{
    if (!place)
        return value;
    const QV::LuaVar& table = place->GetLuaTable();
    return value * table.GetField("valueMultipliers").Get(key, 1.0f) + table.GetField("valueAdders").Get(key, 0.0f);
}

void SetDirectionFromLua(Character& character, const QV::LuaVar& value)
{
    if (const auto direction = Character::ParseDirection(value))
        character.SetDirection(*direction);
}

} // namespace

Character::Character()
{
    SetLuaClass("Character");
    SetAppearance("emo", "", EmotionWorth);
    SetRoundPos(true);
}

Character::Character(const Character& other)
    : Object(other), walkFrameDistanceHor(other.walkFrameDistanceHor), walkFrameDistanceVer(other.walkFrameDistanceVer),
      verticalWalkMultiplier(other.verticalWalkMultiplier), selectSound(other.selectSound),
      doWalkToLock(other.doWalkToLock), needsToExitForLevelEnd(other.needsToExitForLevelEnd), state(other.state),
      direction(other.direction), station(other.station), queueLink(other.queueLink), savedRoundPos(other.savedRoundPos)
{
    SetLuaClass("Character");
}

Character::~Character()
{
    PauseWalkSound(true);
}

void Character::RegisterLuaClass(QV::LuaState* luaState)
{
    QV::LuaClass<Character, Object>(luaState, "Character")
        .PropertyWithMethods("state", &Character::GetState, &Character::SetState)
        .Method("onStateEnter", &Character::OnStateEnter)
        .Method("onStateLeave", &Character::OnStateLeave)
        .Method("resetQueueLink", &Character::ResetQueueLink)
        .Property("emotion", &Character::GetEmotion, &Character::SetEmotion)
        .Property(
            "direction", [](Character& character) { return DirectionNames[character.direction]; }, &SetDirectionFromLua)
        .Getter("station", &Character::GetStation)
        .Property("needsToExitForLevelEnd", &Character::needsToExitForLevelEnd)
        .Property("doWalkToLock", &Character::doWalkToLock)
        .Setter("walkFrameDistanceHor", &Character::walkFrameDistanceHor)
        .Setter("walkFrameDistanceVer", &Character::walkFrameDistanceVer)
        .Setter("selectSound", &Character::selectSound);
}

void Character::Setup(const QV::LuaVar& description)
{
    const QV::LuaVar types = GetLuaTable().GetGlobals().GetField("characterTypes");
    if (const QV::LuaVar defaultType = types.GetField("default"); !defaultType.RawEquals(description))
        ApplyType(defaultType);
    if (QV::utf8string traits; description.Read("traits", traits))
    {
        ApplyType(types.GetField(traits));
        if (GetName().empty())
            SetName(traits);
    }

    Object::Setup(description);
    description.Read("verticalWalkMultiplier", verticalWalkMultiplier);
    // Once more, since product effects may have brought shared tables.
    MakeValueTablesOwn();
}

void Character::ApplyType(const QV::LuaVar& type)
{
    const auto isType = [&type](const QV::LuaVar& other) { return other.RawEquals(type); };
    if (!type.IsTable() || std::ranges::any_of(typesBeingApplied, isType))
        return;

    typesBeingApplied.push_back(type);
    Setup(type);
    typesBeingApplied.pop_back();
}

void Character::OnCreate()
{
    OnFloorChanged();
    SyncPosition();
    CalcSpriteObstructs();
    CalcSpriteShadow();
    PlaceOverhead();
    UpdateShadowPosition();
}

void Character::SetState(QV::utf8string newState)
{
    const QV::SmartPtr<Character> self(this);
    if (!state.empty())
        CallHook("onStateLeave", state, newState);
    const QV::utf8string oldState = std::exchange(state, newState);
    if (!newState.empty())
        CallHook("onStateEnter", newState, oldState);
}

void Character::OnStateEnter(const QV::utf8string& newState, const QV::utf8string& /*oldState*/)
{
    if (newState == CharacterState::Walking)
        savedRoundPos = SetFlag(QV::eGraphicsSettingsFlag::RoundPos, false);
}

void Character::OnStateLeave(const QV::utf8string& oldState, const QV::utf8string& /*newState*/)
{
    if (oldState == CharacterState::Walking)
        SetRoundPos(savedRoundPos);
}

std::optional<Character::Direction> Character::ParseDirection(const QV::LuaVar& value)
{
    const int index = value.IsNumber() ? value.ToInt() : value.ToEnumIndex(DirectionNames);
    return index >= Up && index <= Right ? std::optional(static_cast<Direction>(index)) : std::nullopt;
}

void Character::SetDirection(int newDirection)
{
    if (newDirection == direction || newDirection < Up || newDirection > Right)
        return;
    direction = static_cast<Direction>(newDirection);

    const int lastFrame = GetFrameCount() - 1;
    const float phase = lastFrame != 0 ? static_cast<float>(GetFrame()) / static_cast<float>(lastFrame) : 0;
    PlayCurrentAnimation();
    if (IsWalkAnimation(currentAnimation.name))
        SetFrame(QV::Truncate(static_cast<float>(GetFrameCount() - 1) * phase));
}

void Character::SetEmotion(const QV::utf8string& emotion)
{
    SetAppearance("emo", emotion);
}

void Character::CollectAnimationResources(const QV::utf8string& name, AnimationCandidateList& list) const
{
    Object::CollectAnimationResources(name, list);
    list.Add(DirectionNames[direction], DirectionWorth);
}

void Character::OnFloorChanged()
{
    SetAnchorPosition(GetWidth() / 2, GetHeight() + GetFloor());
}

float Character::GetWalkSpeed() const
{
    const float speed = CalcValue(IsLocked() ? "animationWalkSpeed" : "walkSpeed", DefaultWalkSpeed);
    return std::max(1.0f, IsFacingSideways() ? speed : speed * verticalWalkMultiplier);
}

QV::utf8string Character::GetWalkAnimation() const
{
    return GetBaseAnimation().Contains("_RUN") ? "RUN" : GetEmotion();
}

int Character::GetDefaultFrameTime(const QV::utf8string& name) const
{
    if (!IsWalkAnimation(name))
        return Object::GetDefaultFrameTime(name);

    float distance = walkFrameDistanceVer;
    if (IsFacingSideways())
    {
        distance = walkFrameDistanceHor;
        if (const QV::utf8string style = GetWalkAnimation(); !style.empty())
            GetLuaTable().GetField("walkFrameDistanceList").Read(style, distance);
    }
    return QV::Truncate(distance * MsPerSecond / GetWalkSpeed());
}

void Character::PauseWalkSound(bool remove)
{
    if (!walkSound)
        return;
    if (remove)
    {
        walkSound->Stop(true);
        walkSound->SetObsolete(true);
        walkSound.Reset();
    }
    else
        walkSound->SetPaused(true);
}

void Character::ResumeWalkSound()
{
    if (walkSound)
        walkSound->SetPaused(false);
}

void Character::SetStation(Station* newStation)
{
    station = newStation;
}

void Character::SetQueueLink(const std::shared_ptr<QueuePosition>& position)
{
    if (!position || position == GetQueueLink())
        return;
    DropQueueLink();
    queueLink = position;
    position->SetOccupant(this);
}

void Character::ResetQueueLink(bool rearranged)
{
    queueRearranged = rearranged;
    DropQueueLink();
}

void Character::DropQueueLink()
{
    const auto position = std::exchange(queueLink, {}).lock();
    if (position && position->GetOccupant() == this)
        position->ClearOccupant();
}

void Character::RearrangeQueue()
{
    const auto position = GetQueueLink();
    if (queueRearranged || !position)
        return;
    queueRearranged = true;
    if (Queue* queue = position->GetQueue())
        queue->Rearrange();
}

float Character::CalcValue(QV::LuaText key, float defaultValue) const
{
    float value = ApplyValueModifiers(key, Object::CalcValue(key, defaultValue), GetStation());
    if (const auto position = GetQueueLink())
    {
        value = ApplyValueModifiers(key, value, position->GetTarget().GetSprite());
        if (const Level* level = GetCurrentLevel())
            value = ApplyValueModifiers(key, value, level->FindQueueStationFor(position.get()));
    }
    return value;
}

Target Character::GetWorkTarget() const
{
    const Object* place = GetStation();
    if (const auto position = GetQueueLink(); position && !place)
        place = position->GetTargetObject();
    // A queue may name this very character as one of its places.
    return place && place != this ? place->GetWorkTarget() : Object::GetWorkTarget();
}
