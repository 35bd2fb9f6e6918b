#include "source/game/level/MorLevel.h"

#include "engine/core/KeepAlive.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/scene/Modifiers.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/progress/Player.h"
#include "source/cm/progress/ProductGroups.h"
#include "source/cm/world/Object.h"
#include "source/game/hints/MenuChooser.h"
#include "source/game/level/CurrentShift.h"
#include "source/game/level/WindowSize.h"
#include "source/game/level/iLevelScene.h"

using namespace QV;

namespace
{

constexpr int PlacesPerGroup = 6;

// The states of a product group's step that the level gives when it loads
constexpr int StepReached = 1;
constexpr int StepFree = 8;

constexpr int LayerFadeMs = 200;
constexpr int FadeToBlackMs = 200;
constexpr int StayBlackMs = 20;
constexpr int FadeFromBlackMs = 600;

using Stations = std::vector<SmartPtr<Object>>;

/// The episode whose products the level's room serves.
int GetRoomEpisode(const Player& player)
{
    const int episode = ClampToEpisodeCount(player.GetEpisode());
    const int room =
        GetEpisodesConfig().GetLevelRoom(episode, player.GetLevelIndex(), player.GetLevel(), player.GetLevelFile());
    return room < 1 ? episode : room;
}

/// Each step that the player has reached unlocks the choice of its number.
std::vector<int> UnlockChoices(Player& player, int episode, const utf8string& group, int stepCount)
{
    std::vector<int> choices;
    for (int step = 1; step <= stepCount; ++step)
    {
        const int goal = GetProductGroupStepGoal(episode, group, step);
        if (goal >= 1 && GetProductGroupStepProgress(episode, group, step) < goal)
            continue;
        player.RaiseProductGroupState(episode, group, step, goal < 1 ? StepFree : StepReached);
        choices.push_back(step);
    }
    return choices;
}

/// The places that the player has chosen nothing for show the remaining choices in order, or leave the level.
void FillFreePlaces(Player& player, const Stations& objects, const utf8string& group, std::vector<int> choices)
{
    std::vector<Stations> freePlaces;
    for (int place = 1; place <= PlacesPerGroup; ++place)
    {
        Stations parts;
        std::ranges::copy_if(objects, std::back_inserter(parts), [&](const SmartPtr<Object>& object) {
            return object->productPlace == place && object->GetProductGroup() == group;
        });
        if (parts.empty())
            continue;

        if (player.GetUpgradeStatus(parts.front()->GetUpgradeKey()) >= Player::UpgradeOwned)
            std::erase(choices, parts.front()->GetProductChoice());
        else
            freePlaces.push_back(std::move(parts));
    }

    auto nextChoice = choices.begin();
    for (const Stations& parts : freePlaces)
    {
        if (nextChoice != choices.end())
        {
            parts.front()->SetProductChoice(*nextChoice++);
            continue;
        }
        for (const SmartPtr<Object>& part : parts)
            part->SetObsolete(true);
    }
}

void SetLayerVisible(LevelLayer* layer, bool visible)
{
    if (layer)
        layer->SetVisible(visible);
}

} // namespace

void MorLevel::AssignUnlockedChoices()
{
    Player* player = GetCurrentPlayer();
    if (!player)
        return;

    const int episode = GetRoomEpisode(*player);
    const Stations objects = CollectInGameLayer<Object>();
    for (const auto& [key, steps] : GetProductGroup(episode))
    {
        const utf8string group = key.ToString();
        FillFreePlaces(*player, objects, group, UnlockChoices(*player, episode, group, steps.CountPairs()));
    }
}

void MorLevel::StartChoosing()
{
    const Scene* scene = GetCurrentScene();
    if (phase != LevelPhase::None || (scene && scene->GetName() == "trophy"))
        return;

    const Player* player = GetCurrentPlayer();
    if (GetPlayerLevelEntry(player).GetField("skipChooser").Equals(true))
    {
        RemoveChoiceLayers();
        EndProductChoice();
    }
    else if (IsGameplayRunning() && IsPlayerOnFirstDay(player))
    {
        EndProductChoice();
    }
    else
    {
        phase = LevelPhase::Choosing;
        SetLayerVisible(GetGuiLayer(), false);
        SetLayerVisible(GetMenuBarLayer(), true);
        SetLayerVisible(GetButtonLayer(), true);
        menuChooser->StartChoosing();
    }
}

void MorLevel::EndProductChoice()
{
    if (phase > LevelPhase::Choosing)
        return;

    const auto self = KeepAlive(this);
    AnimTree::CompleteAnimation("shop_tutorial_arrows");
    PutGuiBarAway();

    const Player* player = GetCurrentPlayer();
    if (IsPlayerOnFirstDay(player))
        RemoveChoiceLayers();
    if (IsPlayerOnFirstDay(player) || IsPlayerOnChallengeShift(player))
        GetLuaField("hasStoryFadeOut") = false;

    if (GetPlayerLevelEntry(player).GetField("onlyChooser").Equals(true))
    {
        if (iLevelScene* scene = GetCurrentLevelScene())
            scene->NextLevel();
    }
    else if (GetCurrentScene() && !GetLuaField("hasStoryFadeOut").Equals(false))
    {
        FadeThroughBlack();
    }
    else
    {
        const ModifierPtr fades = AnimTree::AddGroupToCurrentScene();
        for (LevelLayer* layer : {GetMenuBarLayer(), GetButtonLayer()})
            fades->Add(ModifierAlpha::CreateTo(layer, 0, LayerFadeMs))->Add(ModifierObsolete::Create(layer));
        menuChooser->EndChoosing();
    }
}

void MorLevel::FadeThroughBlack()
{
    Scene* scene = GetCurrentScene();
    scene->SetInputActive(false);

    const auto black = MakeSmart<Sprite>(0.0f, 0.0f, GetWindowSize().x, GetWindowSize().y);
    black->SetDrawStyle(DrawStyle::Color);
    black->SetColor(Color::Black.WithAlphaScaled(0));
    scene->AddChild(black.Get());

    // The scene gets its input back even if the level is gone by then.
    AnimTree::AddGroupToScene(scene)
        ->Add(ModifierAlpha::CreateTo(black, 1, FadeToBlackMs, false, Easing::EaseOut))
        ->Add(ModifierFunction::CreateBound(scene, &Scene::SetInputActive, true))
        ->Add(ModifierFunction::CreateBound(this, &MorLevel::OnChoiceFadeMidpoint))
        ->Add(ModifierDelay::Create(StayBlackMs))
        ->Add(ModifierAlpha::CreateTo(black, 0, FadeFromBlackMs, false, Easing::EaseIn))
        ->Add(ModifierObsolete::Create(black));
}

void MorLevel::OnChoiceFadeMidpoint()
{
    if (IsObsolete())
        return;

    PutGuiBarAway();
    menuChooser->EndChoosing();
    if (Sprite* bar = GetMenuBar())
        bar->SetVisible(false);
    RemoveChoiceLayers();
}

/// The start of the shift brings it back.
void MorLevel::PutGuiBarAway()
{
    if (Sprite* bar = GetGuiBar())
    {
        bar->RemoveAllModifiers();
        bar->SetAlpha(isGuiAtSide ? 1 : 0);
        bar->SetTag(0);
    }
}

void MorLevel::RemoveChoiceLayers()
{
    for (LevelLayer* layer : {GetMenuBarLayer(), GetButtonLayer()})
    {
        if (layer)
            layer->SetObsolete(true);
    }
}

void MorLevel::OnProductChooserClosed()
{
    menuChooser->CloseChooser();
}

void MorLevel::OnMapButtonClick()
{
    if (iLevelScene* scene = GetCurrentLevelScene(); scene && !menuChooser->WasOpen())
        scene->GotoMap();
}
