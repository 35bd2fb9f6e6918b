#include "source/scenes/decoration/DecorationCatalog.h"

#include "engine/io/ContentScript.h"
#include "engine/script/LuaState.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/Object.h"

using namespace QV;

namespace
{

constexpr const char* RoomScript = "script/rooms/metagameroom.lua";

/// Returns the room's level description.
LuaVar RunRoomScript()
{
    LuaState* state = LuaState::GetCurrent();
    if (!state)
        return {};

    const LuaVar globals = state->GetGlobals();
    globals["levelDesc"].SetNil();
    RunContentScript(*state, RoomScript);
    const LuaVar room = globals.GetField("levelDesc");
    globals["levelDesc"].SetNil();
    return room;
}

Object* FindLevelObject(const utf8string& name)
{
    const Level* level = GetCurrentLevel();
    return level ? level->GetObject(name) : nullptr;
}

} // namespace

void DecorationCatalog::LoadObjectDescriptions()
{
    RunRoomScript();
    for (const auto& [key, description] : GetLuaGlobal("metagameObjects"))
    {
        const MetagameObjectInfo object(key.ToString(), description);
        objects.emplace(object.GetName(), object);
        if (object.IsFree())
            freeObjects.emplace(object.GetName(), object);
    }
}

void DecorationCatalog::BindRoomObjects(const GameNode& root)
{
    for (const auto& [key, entry] : RunRoomScript().GetField("objects"))
    {
        const LuaVar description = entry.GetField("object");
        if (description.Get("class", "") == "DiamondUnlockable")
            BindObject(description.Get("name", ""), root);
    }
    HideLockedFreeObjects();
}

void DecorationCatalog::BindObject(const utf8string& name, const GameNode& root)
{
    const auto found = objects.find(name);
    if (found == objects.end())
        return;

    MetagameObjectInfo& object = found->second;
    Sprite* sprite = root.FindChild<Sprite>(name);
    if (Sprite* bound = sprite ? sprite : FindLevelObject(name))
    {
        object.Bind(*bound);
        object.UpdateObjectAppearance();
    }
    if (object.HasFreeProduct())
        objects.erase(found);
}

void DecorationCatalog::HideLockedFreeObjects() const
{
    for (const auto& [name, object] : freeObjects)
    {
        if (Object* sprite = FindLevelObject(name); sprite && !object.IsObjectVisible())
            sprite->SetVisible(false);
    }
}

const MetagameObjectInfo* DecorationCatalog::Find(const utf8string& name) const
{
    const auto found = objects.find(name);
    return found != objects.end() ? &found->second : nullptr;
}
