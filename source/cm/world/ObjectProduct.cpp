// The product that the player has chosen for an object.

#include "engine/core/text/Format.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/ObjectButton.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/progress/Player.h"
#include "source/cm/progress/ProductGroups.h"
#include "source/cm/world/Object.h"

namespace
{

/// Whether the player's current level plays in a room of its own choice, whichever episode it belongs to.
bool IsBoundToRoom(const Player& player)
{
    return GetEpisodesConfig().GetActivationShift(player.GetEpisode(), player.GetShift(), player.GetLevel()) > 0;
}

int GetBoundRoom(const Player& player)
{
    return GetEpisodesConfig().GetLevelRoom(player.GetEpisode(), player.GetShift(), player.GetLevel(),
                                            player.GetLevelFile());
}

/// The number under which "productGroups" lists the products of the current level.
int GetProductRoom()
{
    const Player* player = GetCurrentPlayer();
    if (!player)
        return 1;
    const int room = GetBoundRoom(*player);
    return room >= 1 ? room : ClampToEpisodeCount(player->GetEpisode());
}

QV::LuaVar GetLevelEffects(const QV::utf8string& name)
{
    const Level* level = GetCurrentLevel();
    return level ? level->GetLuaTable().GetField("productEffects").GetField(name) : QV::LuaVar();
}

} // namespace

QV::utf8string Object::GetUpgradeKey() const
{
    QV::utf8string room;
    if (const Player* player = GetCurrentPlayer())
        room = IsBoundToRoom(*player) ? QV::Format("room%d", GetBoundRoom(*player)) : player->GetRoom();
    return QV::Format("choices_%s_%s_%d", room.c_str(), productGroup.c_str(), productPlace);
}

void Object::SetupProductChoiceEffects(const QV::LuaVar& description)
{
    if (productGroup.empty())
    {
        if (const auto name = description.GetField("specialProductEffectGroup").ToString(); !name.empty())
            ApplyProductEffects(GetLevelEffects(name));
        return;
    }

    Player* player = GetCurrentPlayer();
    if (!player)
        return;

    const QV::utf8string key = GetUpgradeKey();
    const bool boundToRoom = IsBoundToRoom(*player);
    if (boundToRoom ? GetBoundRoom(*player) >= 1 : player->GetUpgradeStatus(key) >= Player::UpgradeOwned)
        SetProductChoice(QV::StringToInt(player->GetUpgradeSelection(key)));
    else if (!boundToRoom && !description.GetField("productChoice").IsNumber())
        SetProductChoice(productPlace);
}

void Object::SetProductChoice(int choice)
{
    if (choice <= 0 || !GetCurrentLevel())
        return;

    const QV::SmartPtr<Object> self(this);
    productChoice = choice;
    const QV::LuaVar entry = GetProductGroupField(GetProductRoom(), productGroup).GetAt(choice);
    if (const QV::LuaVar image = entry.GetField("images").GetAt(productPart); image.IsString())
        ShowProduct(entry, image.ToString());
    else
    {
        SetVisible(false);
        GetLuaField("dontUseInLevel") = true;
    }

    if (auto* button = GetLuaTable().GetField("objectButton").ToObject<ObjectButton>())
        button->SyncToObject(this);
}

void Object::ShowProduct(const QV::LuaVar& entry, const QV::utf8string& image)
{
    if (GetLuaTable().Get("initialVisible", true))
        SetVisible(true);
    GetLuaField("dontUseInLevel") = false;
    SetBaseAnimation(image);

    if (productDescription.IsTable())
    {
        productDescription.SetField("baseAnimation", image);
        CallHook("init", productDescription.Copy());
    }

    ApplyProductEffects(GetLevelEffects("default"));
    ApplyProductEffects(entry.GetField("effects"));
    ApplyValues(entry.GetField("set").GetAt(productPart));
}

// Either one table of values for all parts, or a list with a table for each.
void Object::ApplyProductEffects(const QV::LuaVar& effects)
{
    if (effects.IsTable())
        ApplyValues(effects.IsArray() ? effects.GetAt(productPart) : effects);
}

void Object::ApplyValues(const QV::LuaVar& values)
{
    for (const auto& [key, value] : values)
        GetLuaTable().SetField(key.ToString(), value);
}
