#include "engine/core/Numeric.h"
#include "source/cm/level/Level.h"
#include "source/cm/progress/Player.h"
#include "source/cm/progress/ProductGroups.h"
#include "source/cm/world/Character.h"

using namespace QV;

namespace
{

void Multiply(LuaTableRef slot, const LuaVar& value)
{
    slot = slot.IsNumber() ? slot.ToNumber() * value.ToNumber() : value.ToNumber();
}

void Assign(LuaTableRef slot, const LuaVar& value)
{
    slot = value;
}

void Add(LuaTableRef slot, const LuaVar& value)
{
    if (slot.IsNumber() && value.IsNumber())
        slot = slot.ToNumber() + value.ToNumber();
    else
        slot = value;
}

/// A list of a shop entry has the name of the value table that it changes.
struct ChangeList
{
    const char* key;
    void (*apply)(LuaTableRef slot, const LuaVar& value);
};

constexpr ChangeList ChangeLists[] = {{"valueMultipliers", Multiply}, {"valueAdders", Add}, {"values", Assign}};

std::vector<SmartPtr<SpriteExt>> FindActors(const Level& level, const utf8string& actor, const utf8string& group)
{
    if (actor == "self")
        return level.CollectUpgradeGroup(group);

    SpriteExt* sprite =
        actor == "hero" ? level.GetHero() : level.CallHook("resolveSprite", actor).ToObject<SpriteExt>();
    if (!sprite)
        return {};
    return {sprite};
}

/// An item's "object" is one name or a list of them.
std::vector<utf8string> ReadActorNames(const LuaVar& object)
{
    if (object.IsString())
        return {object.ToString()};
    std::vector<utf8string> names;
    for (const auto& [key, name] : object)
        names.push_back(name.ToString());
    return names;
}

void ApplyChangeList(const Level& level, const utf8string& group, const LuaVar& entry, const ChangeList& list)
{
    for (const auto& [listKey, item] : entry.GetField(list.key))
    {
        if (!item.IsTable())
            continue;
        const LuaVar id = item.GetField("id") ? item.GetField("id") : listKey;
        const LuaVar value = item.GetField("value");
        const LuaVar object = item.GetField("object");

        // The mark is read on the entry but written on the item; so the items apply again in the next level.
        if (entry.Get("objectDone", false) || !(object.IsTable() || object.IsString()))
        {
            list.apply(level.GetLuaField(list.key)[id], value);
            continue;
        }
        for (const utf8string& actor : ReadActorNames(object))
        {
            for (const SmartPtr<SpriteExt>& sprite : FindActors(level, actor, group))
                list.apply(sprite->GetLuaField(list.key)[id], value);
        }
        item["objectDone"] = true;
    }
}

} // namespace

void Level::ApplyUpgrades()
{
    const SmartPtr<Level> self(this);
    for (const auto& [key, entry] : GetCurrentShopDesc())
    {
        const utf8string group = entry.GetField("upgradeGroup").ToString();
        Player* player = GetCurrentPlayer();
        if (!player || player->GetUpgradeStatus(group) < Player::UpgradeOwned)
            continue;
        for (const ChangeList& list : ChangeLists)
            ApplyChangeList(*this, group, entry, list);
    }
}

std::optional<int> Level::CalcTraySize() const
{
    if (!GetLuaField("values"))
        return std::nullopt;
    return Truncate(static_cast<double>(CalcValueI("maxTraySize")) + CalcValueI("extraTraySlots"));
}

utf8string Level::GetUpgradeChoice(const utf8string& group) const
{
    Player* player = GetCurrentPlayer();
    if (!player)
        return {};

    // Choices are ranked by their first letter.
    const utf8string current = player->GetUpgradeSelection(group);
    utf8string offer;
    for (const auto& [key, entry] : GetCurrentShopDesc())
    {
        if (!entry.GetField("upgradeGroup").Equals(group))
            continue;
        offer = entry.Get("selection", Player::PlainSelection);
        if (offer != Player::PlainSelection && (current.empty() || current.CharAt(0) < offer.CharAt(0)))
            break;
    }
    return offer == current ? utf8string() : offer;
}
