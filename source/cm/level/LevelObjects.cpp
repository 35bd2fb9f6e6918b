// Which of the described objects a level creates, and how they are nested.

#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/core/text/Format.h"
#include "engine/script/ObjectFactory.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/progress/Player.h"
#include "source/cm/world/Object.h"

#include <algorithm>
#include <map>
#include <set>

using namespace QV;

namespace
{

constexpr int NoUid = -1;
constexpr int ChoiceAppearanceWorth = 1024;
/// "room" and its digit.
constexpr int RoomNameLength = 5;
/// The objects of these groups are never created from the level's list.
constexpr const char* ProductChoicePrefix = "choice_";

/// What the player's upgrades say to one variant of an object.
struct UpgradeVerdict
{
    bool accepted = false;
    /// The rest is known only for an object of an upgrade group.
    bool hasGroup = false;
    utf8string selection = {};
    int status = 0;
};

bool IsDefaultChoice(const utf8string& choice)
{
    return choice.empty() || choice == "default";
}

UpgradeVerdict JudgeVariant(const LuaVar& variant)
{
    const utf8string group = variant.Get("upgradeGroup", "");
    const utf8string choice = variant.Get("upgradeChoice", "");
    Player* player = GetCurrentPlayer();
    if (group.StartsWith(ProductChoicePrefix))
        return {};
    if (group.empty() || !player)
        return {.accepted = IsDefaultChoice(choice)};

    const Player::Upgrade& upgrade = player->GetUpgrade(group);
    const bool standsIn = IsDefaultChoice(choice) && (IsDefaultChoice(upgrade.selection) || upgrade.bought);
    return {standsIn || upgrade.selection == choice, true, upgrade.selection, player->GetUpgradeStatus(group)};
}

SmartPtr<Sprite> CreateSprite(const LuaVar& description)
{
    ObjectFactory* factory = GetServices().objectFactory;
    return factory ? factory->CreateObjectFromDescription<Sprite>(description) : nullptr;
}

int ReadUid(const LuaObject& object, const char* key, int fallback)
{
    const LuaVar uid = object.GetLuaField(key);
    return uid.IsNil() ? fallback : Truncate(uid.AsNumber());
}

/// Puts objects under their parents: a parent's "childUid" names its first child, and each "siblingUid" the next.
class Nesting
{
public:
    /// Also for an object that was not created, so that the chain of its siblings goes on past it.
    void AddDescription(const LuaVar& description)
    {
        if (const int sibling = description.Get("siblingUid", NoUid); sibling != NoUid)
            describedSiblings.emplace(description.Get("__uid", 0), sibling);
    }

    void AddObject(const SmartPtr<Sprite>& object) { objects.push_back(object); }

    void Apply() const
    {
        std::map<int, Sprite*> byUid;
        for (const SmartPtr<Sprite>& object : objects)
            byUid.emplace(ReadUid(*object, "__uid", 0), object.Get());
        for (const SmartPtr<Sprite>& parent : objects)
            AdoptChildren(*parent, byUid);
    }

private:
    void AdoptChildren(Sprite& parent, const std::map<int, Sprite*>& byUid) const
    {
        std::set<int> visited;
        int uid = ReadUid(parent, "childUid", NoUid);
        while (uid != NoUid && visited.insert(uid).second)
        {
            if (const auto child = byUid.find(uid); child != byUid.end())
            {
                uid = ReadUid(*child->second, "siblingUid", NoUid);
                if (!parent.IsSelfOrDescendantOf(child->second))
                    GameNode::AppendChild(&parent, child->second);
            }
            else
            {
                const auto described = describedSiblings.find(uid);
                uid = described != describedSiblings.end() ? described->second : NoUid;
            }
        }
    }

    std::vector<SmartPtr<Sprite>> objects;
    std::map<int, int> describedSiblings;
};

} // namespace

void Level::CreateObjects(const LuaVar& descriptions)
{
    const SmartPtr<Level> self(this);
    Nesting nesting;
    for (const auto& [key, description] : descriptions)
    {
        if (const SmartPtr<Sprite> created = CreateObject(description))
            nesting.AddObject(created);
        nesting.AddDescription(description.GetField("object"));
    }
    nesting.Apply();
}

SmartPtr<Sprite> Level::CreateObject(const LuaVar& description)
{
    const SmartPtr<Level> self(this);

    utf8string objectName;
    const bool isNamed = description.Read("name", objectName);
    const LuaVar variant = isNamed ? description.GetField("object") : LuaVar();
    const bool isCandidate = variant.GetField("class").IsString() && ShouldShowObject(variant);
    const UpgradeVerdict verdict = isCandidate ? JudgeVariant(variant) : UpgradeVerdict();

    SmartPtr<Sprite> sprite;
    if (verdict.accepted)
    {
        if (!variant.Get("createItem", true))
            return nullptr;
        if (verdict.hasGroup)
            variant["showBoughtEffect"] = verdict.status;
        sprite = CreateSprite(variant);
    }

    if (sprite)
        sprite->SetName(objectName);
    else
        sprite = CreateSprite(description);
    if (!sprite)
        return nullptr;

    if (const auto levelSprite = DynamicCast<SpriteExt>(sprite); levelSprite && verdict.hasGroup)
        levelSprite->SetAppearance("choice", verdict.selection, ChoiceAppearanceWorth);
    AddCreatedObject(sprite);

    const LuaVar setup = verdict.accepted ? variant : isNamed ? LuaVar() : description;
    CallHook("onObjectCreated", sprite, setup);
    return sprite;
}

void Level::AddCreatedObject(const SmartPtr<Sprite>& sprite)
{
    const SmartPtr<Object> object = DynamicCast<Object>(sprite);
    if (object)
        object->CallHook("onCreate");
    AddObject(sprite);
    if (object)
        object->CallHook("onLink");
}

SmartPtr<Sprite> Level::AddObject(const SmartPtr<Sprite>& sprite)
{
    if (!roles.game)
        return sprite;

    roles.game->AddChild(sprite.Get());
    if (const auto levelSprite = DynamicCast<SpriteExt>(sprite))
        levelSprite->UpdateShadowPosition();
    return sprite;
}

void Level::AddShowObjectKeyword(const utf8string& keyword, int activationShift)
{
    // A story that is bound to a room shows the room as it is on that day: "story_room1" and 3 give "room1_3".
    const int room = keyword.Find("room");
    if (keyword.Contains("story") && activationShift != 0 && room != utf8string::NotFound)
        showObjectKeywords.push_back(keyword.Substr(room, RoomNameLength) + "_" + IntToString(activationShift));
    else
        showObjectKeywords.push_back(keyword);
}

bool Level::ShouldShowObject(const LuaVar& description) const
{
    const bool byDefault = description.Get("defaultShow", true);
    for (const auto& [key, exception] : description.GetField("showExceptions"))
    {
        if (std::ranges::find(showObjectKeywords, exception.ToString()) != showObjectKeywords.end())
            return !byDefault;
    }
    return byDefault;
}
