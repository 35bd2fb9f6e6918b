#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/tasks/Target.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/Queue.h"
#include "source/cm/world/QueueStation.h"
#include "source/cm/world/Station.h"
#include "source/cm/world/grid/GridNode.h"
#include "source/cm/world/grid/PathFinderAStar.h"

using namespace QV;

namespace
{

bool HasTextField(const LuaObject& object, const char* key, const utf8string& text)
{
    const LuaVar field = object.GetLuaField(key);
    return field.IsString() && text == field.ToStringView();
}

} // namespace

const GameNode* Level::GetGameLayerNode() const
{
    return roles.game.Get();
}

GameNode* Level::FindNodeInGameLayer(const utf8string& nodeName, bool recursive) const
{
    return FindInGameLayer<GameNode>(nodeName, recursive);
}

Object* Level::GetObject(const utf8string& nodeName) const
{
    return FindInGameLayer<Object>(nodeName);
}

Character* Level::GetCharacter(const utf8string& nodeName) const
{
    return FindInGameLayer<Character>(nodeName);
}

SpriteExt* Level::GetSpriteExt(const utf8string& nodeName) const
{
    return FindInGameLayer<SpriteExt>(nodeName);
}

Station* Level::GetStation(const utf8string& nodeName) const
{
    return FindInGameLayer<Station>(nodeName, false);
}

QueueStation* Level::GetQueueStation(const utf8string& nodeName) const
{
    return FindInGameLayer<QueueStation>(nodeName, false);
}

QueueStation* Level::FindQueueStationFor(const QueuePosition* position) const
{
    const auto holdsPosition = [position](QueueStation& station) {
        return station.GetQueue() && station.GetQueue()->ContainsPosition(position);
    };
    return FindDescendant<QueueStation>(GetGameLayerNode(), holdsPosition, false);
}

std::vector<SmartPtr<SpriteExt>> Level::CollectUpgradeGroup(const utf8string& group, bool recursive) const
{
    std::vector<SmartPtr<SpriteExt>> sprites = CollectInGameLayer<SpriteExt>(recursive);
    std::erase_if(sprites, [&group](const auto& sprite) { return !HasTextField(*sprite, "upgradeGroup", group); });
    return sprites;
}

std::vector<utf8string> Level::CollectChildClassNames(const utf8string& className) const
{
    std::vector<utf8string> names;
    for (const SmartPtr<GameNode>& node : CollectInGameLayer<GameNode>(false))
    {
        if (HasTextField(*node, "className", className))
            names.push_back(node->GetName());
    }
    return names;
}

bool Level::CanWalkFromTo(const Target& from, const Target& to)
{
    Path path;
    return PathFinderAStar(gridPathTuringPenalty).FindPath(this, from, to, path, 0);
}

bool Level::CanWalkTo(const Target& target)
{
    const LuaVar validPosition = GetLuaField("validPosition");
    return !validPosition || CanWalkFromTo(Target(validPosition), target);
}

utf8string Level::GetDefaultSection() const
{
    return GetLuaField("resourceSection").ToString();
}

utf8string Level::GetIconSection() const
{
    const utf8string section = GetDefaultSection();
    return section.empty() ? section : section + "_icons";
}
