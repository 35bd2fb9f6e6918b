// The animations that an object plays now and then while nothing else happens to it.

#include "engine/core/Numeric.h"
#include "engine/core/Rand.h"
#include "source/cm/level/Level.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/world/NodeSound.h"
#include "source/cm/world/Object.h"

namespace
{

/// Counted from 1. With three or more to choose from, never the last one again.
int DrawIndex(int count, int last)
{
    int index = QV::GetRandom().NextInt(count) + 1;
    while (count > 2 && index == last)
        index = QV::GetRandom().NextInt(count) + 1;
    return index;
}

bool LevelAllowsIdleAnimations()
{
    const Level* level = GetCurrentLevel();
    return !level || (level->IsGamePlayLevel() && level->IsShiftInProgress());
}

} // namespace

void Object::ResetIdleTimer()
{
    const int longest = CalcValueI("idleAnimTimeoutMax", 0);
    const int shortest = CalcValueI("idleAnimTimeoutMin", 0);
    const int spread = QV::Truncate(static_cast<double>(longest) - shortest);
    idleTimer.duration = shortest + QV::GetRandom().NextInt(spread);
    idleTimer.active = true;
    idleTimer.Reset();
}

void Object::UpdateIdleAnimations(int ms)
{
    if (!playIdleAnimations || !idleTimer.active || IsPlayingAnimation())
        return;
    if (const TaskSystem* tasks = GetCurrentTaskSystem(); tasks && tasks->IsActorInAnimation(this))
        return;

    idleTimer.Update(ms);
    if (!idleTimer.IsExpired())
        return;
    ResetIdleTimer();

    const QV::LuaVar list = GetLuaTable().GetField("idleAnimations");
    if (!list.IsTable() || !LevelAllowsIdleAnimations())
        return;

    const QV::LuaVar valid = GetValidIdleAnimations(list);
    if (const int count = valid.Length(); count > 0)
    {
        lastIdleAnimationIndex = DrawIndex(count, lastIdleAnimationIndex);
        PlayIdleAnimation(valid.GetAt(lastIdleAnimationIndex));
    }
}

// The entries that have an image. They are kept in the script's table until the base animation changes.
QV::LuaVar Object::GetValidIdleAnimations(const QV::LuaVar& list)
{
    const QV::LuaVar& table = GetLuaTable();
    QV::LuaVar valid = table.GetField("validIdleAnimations");
    if (valid.IsTable() && table.GetField("previousIdleBaseAnimation").ToString() == GetBaseAnimation())
        return valid;

    lastIdleAnimationIndex = NoIdleAnimation;
    valid = table.NewTable();
    for (const auto& [key, entry] : list)
    {
        if (QV::utf8string name; entry.Read("a", name) && CanPlayAnimation(name))
            valid.Append(entry);
    }
    table.SetField("previousIdleBaseAnimation", GetBaseAnimation());
    table.SetField("validIdleAnimations", valid);
    return valid;
}

// An entry is {a = animation, f = frame time, c = cycles, s = sound}.
void Object::PlayIdleAnimation(const QV::LuaVar& entry)
{
    if (!entry.IsTable())
        return;
    if (const QV::utf8string sound = entry.Get("s", ""); !sound.empty())
        PlaySampleAtNode(this, sound);
    PlayAnimationDesc(entry.GetField("a").ToString(), entry.Get("c", 1), Animation::WhenFinished::Default,
                      entry.Get("f", Animation::DefaultFrameTime));
}
