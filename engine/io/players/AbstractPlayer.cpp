#include "engine/io/players/AbstractPlayer.h"

#include "engine/core/Services.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/script/LuaClass.h"

#include <algorithm>

namespace QV
{
namespace
{

constexpr const char* revisionKey = "_rev";
constexpr const char* checkpointsKey = "_checkpointReached";
constexpr const char* propertiesKey = "properties";

std::vector<PlayerDataDelegate*> GetDelegates()
{
    PlayerManager* manager = GetServices().playerManager;
    return manager ? manager->GetDelegates() : std::vector<PlayerDataDelegate*>();
}

} // namespace

AbstractPlayer::AbstractPlayer(const utf8string& name) : name(name)
{
    SetLuaClass(luaClassName);
    GetLuaTable().SetField(propertiesKey, GetLuaTable().NewTable());
}

void AbstractPlayer::RegisterLuaClass(LuaState* state)
{
    LuaClass<AbstractPlayer, LuaObject>(state, luaClassName).Getter("name", &AbstractPlayer::GetName);
}

void AbstractPlayer::Save(LuaVar& entry)
{
    entry["_name"] = name;
    entry[revisionKey] = revision;
    entry[propertiesKey] = GetProperties();

    LuaVar checkpoints = entry[checkpointsKey].AssignNewTable();
    for (const utf8string& checkpoint : reachedCheckpoints)
    {
        checkpoints.Append(checkpoint);
    }

    for (const PlayerDataDelegate* delegate : GetDelegates())
    {
        if (IsCurrent())
        {
            delegate->Save(entry);
        }
        else
        {
            entry[delegate->GetKey()] = GetLuaTable().GetField(delegate->GetKey());
        }
    }
}

void AbstractPlayer::Setup(const LuaVar& entry)
{
    LuaObject::Setup(entry);
    entry.Read("_name", name);
    entry.Read(revisionKey, revision);
    // The list ends at its first gap. Lua may give a table with gaps a length far beyond the items it holds, and a
    // players file is outside input.
    const LuaVar checkpoints = entry.GetField(checkpointsKey);
    for (int index = 1;; ++index)
    {
        const LuaVar checkpoint = checkpoints.GetAt(index);
        if (checkpoint.IsNil())
        {
            break;
        }
        reachedCheckpoints.push_back(checkpoint.ToString());
    }
}

void AbstractPlayer::Merge(AbstractPlayer& other)
{
    revision = std::max(revision, other.revision);
    for (const utf8string& checkpoint : other.reachedCheckpoints)
    {
        if (std::ranges::find(reachedCheckpoints, checkpoint) == reachedCheckpoints.end())
        {
            reachedCheckpoints.push_back(checkpoint);
        }
    }
    CallHook("mergeProperties", GetProperties(), other.GetProperties());
    MergeDelegates(other);
}

void AbstractPlayer::SetCurrent(bool current)
{
    for (PlayerDataDelegate* delegate : GetDelegates())
    {
        if (current)
        {
            delegate->Load(GetLuaTable());
        }
        else
        {
            delegate->Save(GetLuaTable());
            delegate->Clear();
        }
    }
}

void AbstractPlayer::LoadDelegates(const LuaVar& entry) const
{
    if (!IsCurrent())
    {
        return;
    }
    for (PlayerDataDelegate* delegate : GetDelegates())
    {
        delegate->Load(entry);
    }
}

LuaVar AbstractPlayer::GetProperties() const
{
    return GetLuaTable().GetField(propertiesKey);
}

bool AbstractPlayer::IsCurrent() const
{
    const PlayerManager* manager = GetServices().playerManager;
    return manager && manager->GetCurrentPlayer().get() == this;
}

void AbstractPlayer::MergeDelegates(const AbstractPlayer& other)
{
    // Delegates merge tables, so the current player's live state goes through its table and back.
    for (PlayerDataDelegate* delegate : GetDelegates())
    {
        if (IsCurrent())
        {
            delegate->Save(GetLuaTable());
        }
        delegate->Merge(GetLuaTable(), other.GetLuaTable());
        if (IsCurrent())
        {
            delegate->Load(GetLuaTable());
        }
    }
}

} // namespace QV
