#include "source/scenes/shop/ShopScene.h"

#include "engine/core/Log.h"
#include "engine/core/Rand.h"
#include "engine/core/text/Format.h"
#include "engine/framework/SceneManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/controls/Button.h"
#include "source/cm/level/LevelScript.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/common/FindPart.h"
#include "source/scenes/common/HudCounters.h"

using namespace QV;

namespace
{

constexpr int MinAnimationDelayMs = 10'000;
constexpr int MaxAnimationDelayMs = 15'000;

} // namespace

ShopScene::ShopScene()
{
    SetLuaClass("ShopScene");
}

ShopScene::~ShopScene()
{
    UnloadLevel();
}

void ShopScene::RegisterLuaClass(LuaState* state)
{
    LuaClass<ShopScene, MorScene>(state, "ShopScene");
}

void ShopScene::OnShow()
{
    Player* player = GetCurrentPlayer();
    if (!player)
        return MorScene::OnShow();

    savedLevelFile = player->GetLevelFile();
    const utf8string roomKey = "room" + IntToString(player->shopEpisode);
    LoadLevelScript("script/rooms/shop.lua", "script/animations/shop_animations.lua");
    player->SetLevelFile("script/levels/" + roomKey);
    LoadLevel();
    CollectShopAnimations(player->shopEpisode);
    MorScene::OnShow();

    DiscoverItems(GetLuaGlobal("shopDesc").GetField(roomKey));
    RefreshTags();
    UpdateHud();
    ShowIntroHints();
    PlayRandomShopAnimation();
}

/// An id is a name and the numbers of the rooms that it plays in: "wave_1_3".
void ShopScene::CollectShopAnimations(int roomNumber)
{
    for (const auto& [key, animation] : GetLuaGlobal("animationsList"))
    {
        const utf8string id = animation.Get("id", "");
        const QVVector<utf8string> parts = id.Split("_");
        for (std::size_t index = 1; index < parts.size(); ++index)
        {
            if (StringToInt(parts[index]) != roomNumber)
                continue;
            shopAnimations.push_back(id);
            QV_LOG_INFO("found shop anim: %s", id.c_str());
        }
    }
}

void ShopScene::PlayRandomShopAnimation()
{
    if (TaskSystem* tasks = level ? level->GetTaskSystem() : nullptr; tasks && !shopAnimations.empty())
        tasks->CreateAnimation(shopAnimations[GetRandom().NextInt(static_cast<int>(shopAnimations.size()))]);
}

void ShopScene::OnEndStoryTaskStart(const utf8string& /*taskName*/)
{
    GetAnimationGroup()
        ->Add(ModifierDelay::Create(MinAnimationDelayMs +
                                    GetRandom().NextInt(MaxAnimationDelayMs + 1 - MinAnimationDelayMs)))
        ->Add(ModifierFunction::CreateBound(this, &ShopScene::PlayRandomShopAnimation));
}

void ShopScene::UpdateHud()
{
    UpdateHudCounters(this);
    if (GameNode* plus = FindPart(FindChild("hud_diamond"), "diamond_plus"))
        plus->SetVisible(false);
}

void ShopScene::EnableBackButton(bool enabled)
{
    if (Button* back = FindChild<Button>("back"))
        back->SetEnabled(enabled);
}

bool ShopScene::HandleCommand(const utf8string& command, BaseObject* sender)
{
    if (auto* dialog = dynamic_cast<Dialog*>(sender); dialog && command == "buy")
        ShowPurchase(*dialog);
    else if (command == "back" || command == "map")
        Leave();
    else
        return false;
    return true;
}

void ShopScene::Leave()
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player)
        return;

    player->SetLevelFile(savedLevelFile);
    if (player->returnScene == "map")
        player->lastMapSpot = player->shopEpisode - 1;
    if (player->returnScene == "map" || player->returnScene == "game")
        GotoScene(player->returnScene);
}
