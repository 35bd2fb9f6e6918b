#include "source/scenes/map/EpisodeSprite.h"

#include "engine/core/BindWeakly.h"
#include "engine/core/Log.h"
#include "engine/core/text/Format.h"
#include "engine/framework/SceneManager.h"
#include "engine/script/LuaState.h"
#include "source/cm/level/NodeSearch.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/map/CloudDrift.h"
#include "source/scenes/map/DaySprite.h"
#include "source/scenes/map/MapScene.h"
#include "source/scenes/map/ShopButton.h"
#include "source/scenes/map/SurpriseBoxSprite.h"

using namespace QV;

namespace
{

constexpr int UpgradeGroupsOfFullShop = 8;

} // namespace

EpisodeSprite::EpisodeSprite() = default;

EpisodeSprite::~EpisodeSprite() = default;

void EpisodeSprite::OnShow(MapScene& map)
{
    FixSeamsWithUVOffset();
    UploadTexture();

    ClearRoom();
    LoadObjectsFromScript(*this, Format("script/rooms/map%d.lua", GetTag()), "levelDesc");

    const bool ownsFullShop = CountOwnedUpgradeGroups() == UpgradeGroupsOfFullShop;
    for (const SmartPtr<GameNode>& node : CollectDescendants<GameNode>(this, true))
        ClassifyNode(*node, map, ownsFullShop);
    SortRoom();

    if (MorPlayer* player = GetCurrentMorPlayer())
        player->SelectShiftAfterLastPlayed();
    for (const SmartPtr<SurpriseBoxSprite>& box : surpriseBoxes)
        box->Activate();
    if (cloudA && cloudB)
        StartCloudDrift(*cloudA, *cloudB);
}

void EpisodeSprite::ClearRoom()
{
    for (const SmartPtr<GameNode>& child : GetChildren())
        child->SetObsolete(true);

    const int dayCount = GetEpisodesConfig().CountNonDailyShifts(GetTag());
    days.assign(dayCount, nullptr);
    pinsByDay.assign(dayCount, {});
    surpriseBoxes.clear();
    shopButton.Reset();
    cloudA.Reset();
    cloudB.Reset();
}

int EpisodeSprite::CountOwnedUpgradeGroups() const
{
    // The shop lists its items by the episode's room.
    const LuaVar shops = GetLuaGlobal("shopDesc");
    const LuaVar byNumber = shops.GetAt(GetTag());
    const LuaVar items = byNumber ? byNumber : shops.GetField(Player::GetEpisodeRoom(GetTag()));

    Player* player = GetCurrentPlayer();
    int owned = 0;
    for (const auto& [key, item] : items)
    {
        if (utf8string group; player && item.Read("upgradeGroup", group) && player->HasUpgrade(group))
            ++owned;
    }
    return owned;
}

void EpisodeSprite::ClassifyNode(GameNode& node, MapScene& map, bool ownsFullShop)
{
    if (auto* day = dynamic_cast<DaySprite*>(&node))
        FileDay(*day, map);
    if (auto* scenery = dynamic_cast<SpriteExt*>(&node))
        FileScenery(*scenery, ownsFullShop);
    if (auto* button = dynamic_cast<Button*>(&node); button && button->GetName().Contains("shop"))
        ReplaceShopButton(*button);
    if (auto* box = dynamic_cast<SurpriseBoxSprite*>(&node))
        surpriseBoxes.emplace_back(box);
}

void EpisodeSprite::FileDay(DaySprite& day, MapScene& map)
{
    day.AttachToMap(map, *this);
    if (!HasShift(day.GetTag()))
    {
        QV_LOG_WARNING("a DaySprite with a crazy tag! %d, \"%s\"", day.GetTag() - 1, day.GetName().c_str());
        return;
    }

    days[day.GetTag() - 1] = &day;
    const LuaVar onDayClick = GetLuaTable().GetField("onDayClick");
    day.GetLuaField("onDayClick") = onDayClick;
    day.GetOnClick() = onDayClick;
}

void EpisodeSprite::FileScenery(SpriteExt& sprite, bool ownsFullShop)
{
    const utf8string& spriteName = sprite.GetName();
    if (spriteName.StartsWith("pin_"))
    {
        const QVVector<utf8string> pieces = spriteName.Split("_");
        if (const int shift = pieces.size() > 1 ? StringToInt(pieces[1]) : 0; HasShift(shift))
            pinsByDay[shift - 1].emplace_back(&sprite);
    }
    else if (spriteName == "background")
    {
        SetSize(sprite.GetWidth(), sprite.GetHeight());
    }
    else if (spriteName.StartsWith("fullshop_") && !ownsFullShop)
    {
        sprite.SetObsolete(true);
    }
    else if (spriteName.StartsWith("cloud"))
    {
        (cloudA ? cloudB : cloudA) = &sprite;
    }
}

void EpisodeSprite::ReplaceShopButton(Sprite& placeholder)
{
    shopButton = MakeSmart<ShopButton>();
    shopButton->SetName(placeholder.GetName());
    shopButton->SetImage(placeholder.GetImage());
    shopButton->SetLocation(placeholder.GetX(), placeholder.GetY());
    shopButton->AddCoin();
    shopButton->GetOnClick() = BindWeakly(this, &EpisodeSprite::OnShopClick);

    placeholder.SetObsolete(true);
    AddChildShared(shopButton);
}

void EpisodeSprite::SortRoom()
{
    for (const SmartPtr<SpriteExt>& sprite : CollectDescendants<SpriteExt>(this, true))
        sprite->SortAmongSiblings(sprite->GetWorldFloor(), false);
    // No scenery may hide a button.
    for (const SmartPtr<Button>& button : CollectDescendants<Button>(this, true))
        AppendChild(button->GetParent(), button.Get());
}

void EpisodeSprite::OnShopClick()
{
    if (Player* player = GetCurrentPlayer())
        player->shopEpisode = GetTag();
    if (Scene* scene = GetCurrentScene())
        scene->HandleCommand("shop", this);
}
