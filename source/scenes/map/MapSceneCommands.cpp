#include "source/scenes/map/MapScene.h"

#include "engine/core/Services.h"
#include "engine/core/messages/Message.h"
#include "engine/framework/SceneManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/sound/SoundManager.h"
#include "source/dialogs/MapOverlay.h"
#include "source/dialogs/YesNoDialog.h"
#include "source/dialogs/level/LevelStartDialog.h"
#include "source/game/profile/MorDailyChallengesManager.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/map/DaySprite.h"
#include "source/scenes/map/EpisodeSprite.h"
#include "source/utils/SwipeSpriteLight.h"

using namespace QV;

namespace
{

constexpr int MuteMessage = 2131;
constexpr int UnmuteMessage = 2132;

constexpr int ButtonFadeMs = 600;
constexpr int OverlayDelayMs = 200;

} // namespace

bool MapScene::HandleCommand(const utf8string& command, BaseObject* /*sender*/)
{
    if (command.StartsWith("start_game"))
        StartCurrentDay(command == "start_game_in_shop");
    else if (command == "trophy")
        GotoScene("trophy");
    else if (command == "shop")
        EnterShop();
    else if (command == "metagame")
        EnterDecorationRoom();
    else if (command == "daily_btn")
        OpenDailyDialog();
    else if (command == "menu")
        ShowMapOverlay();
    else if (command == "close_overlay")
        CloseMapOverlay();
    else if (command == "player_changed" || command == "new_player")
        GotoScene("map");
    else
        return false;
    return true;
}

void MapScene::OnMessage(const Message& message)
{
    MorScene::OnMessage(message);

    switch (message.id)
    {
    case MessageId::ActiveChanged:
        if (message.GetValue<bool>().value_or(false))
            ReplayProgressPresentation();
        break;
    case MessageId::QuitRequested:
        ShowLoadingOverlay(false);
        ReplayProgressPresentation();
        break;
    case MessageId::PlayersChanged:
        ShowLoadingOverlay(false);
        break;
    case MuteMessage:
    case UnmuteMessage:
        if (SoundManager* sound = GetServices().soundManager)
            sound->SetMuted(message.id == MuteMessage);
        break;
    case MESSAGE_DAILY_CHALLENGE_CLEARED:
        OnDailyChallengeCleared();
        break;
    default:
        break;
    }
}

void MapScene::StartCurrentDay(bool inShop)
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player)
        return;

    const int episode = player->GetEpisode();
    const int shift = player->GetLevelIndex();
    const bool opensEpisode =
        episode > 1 && episode == player->GetUnlockedEpisode() && shift == 1 && player->GetUnlockedShift() == 1;
    player->GetProperties().SetField("startInShop", inShop || opensEpisode);
    player->lastPlayed = {.episode = episode, .shift = shift, .won = false};
    GotoScene("game");
}

void MapScene::EnterShop()
{
    if (Player* player = GetCurrentPlayer())
        player->returnScene = "map";
    GotoScene("shop");
}

void MapScene::EnterDecorationRoom()
{
    if (const Player* player = GetCurrentPlayer(); player && player->IsMetagameUnlocked())
        GotoScene("metagame");
    else
        AddDialog(YesNoDialog::CreateStandardMessageBox("METAGAME_LOCKED_DESC", "", *this, false));
}

SmartPtr<Dialog> MapScene::FindLevelStartDialog() const
{
    for (const SmartPtr<Dialog>& dialog : GetDialogs())
    {
        if (dialog->GetName() == LevelStartDialog::Name && dialog->GetDialogState() < Dialog::State::Hiding)
            return dialog;
    }
    return nullptr;
}

void MapScene::OnDayClick(const EpisodeSprite& episode, DaySprite& day)
{
    if (Player* player = GetCurrentPlayer(); player && player->IsShiftUnlocked(episode.GetTag(), day.GetTag()))
    {
        player->SetCurrentLevel(episode.GetTag(), day.GetTag(), 1);
        OpenLevelStartDialog(day);
    }
    RemoveDayCallouts();
    SelectCurrentDay();
}

void MapScene::OpenLevelStartDialog(DaySprite& day)
{
    if (const SmartPtr<Dialog> open = FindLevelStartDialog())
    {
        if (open->GetLuaTable().GetField("source").ToObject<DaySprite>() == &day)
            return;
        open->Close();
    }

    if (const SmartPtr<Dialog> dialog = CreateDialog(LevelStartDialog::Name))
    {
        dialog->GetLuaField("source") = day.GetLuaTable();
        dialog->Layout();
        AddDialog(dialog);
    }
}

bool MapScene::OnKeyDown(const KeyboardMessageData& key)
{
    if (key.keyCode != KeyCode::Return)
        return false;

    if (const SmartPtr<Dialog> dialog = FindLevelStartDialog())
    {
        if (const auto start = DynamicCast<LevelStartDialog>(dialog);
            start && start->GetDialogState() == Dialog::State::Shown)
            start->Start();
        return false;
    }

    for (const SmartPtr<EpisodeSprite>& episode : episodeSprites)
    {
        for (const SmartPtr<DaySprite>& day : episode->GetDays())
        {
            if (day && day->IsChecked())
                OnDayClick(*episode, *day);
        }
    }
    return false;
}

void MapScene::ShowMapOverlay()
{
    if (ContainsDialog(mapOverlay.Get()))
        return;
    const SmartPtr<MapOverlay> overlay = CreateDialog<MapOverlay>("map_overlay");
    if (!overlay)
        return;

    mapOverlay = overlay;
    AddDialog(overlay);
    overlay->SetInputActive(false);
    overlay->SetAlpha(0);
    AnimTree::AddGroupToScene(this)
        ->Add(ModifierDelay::Create(OverlayDelayMs))
        ->Add(ModifierFunction::CreateBound(overlay, &MapOverlay::PlayShowTransition));

    if (scroll)
        scroll->SetInputActive(false);
    FadeButtons({"trophy", "neighbors", "metagame", "daily"}, 0);
}

void MapScene::CloseMapOverlay()
{
    mapOverlay.Reset();
    // The scroller's children stay off: it hands the mouse to them itself.
    FadeButtons({"neighbors", "trophy", "metagame", "daily", "menu"}, 1)->Add(ModifierFunction::Create(this, [this] {
        if (scroll)
            scroll->SetSelfInputActive(true);
    }));
}

ModifierPtr MapScene::FadeButtons(std::initializer_list<const char*> names, float alpha)
{
    SetInputActive(false);
    Layout();

    const ModifierPtr fades = AnimTree::AddGroupToScene(this);
    for (const char* buttonName : names)
    {
        if (Sprite* button = FindChild<Sprite>(buttonName))
            fades->Add(ModifierAlpha::CreateTo(button, alpha, ButtonFadeMs));
    }
    return fades->Add(ModifierDelay::Create(ButtonFadeMs))
        ->Add(ModifierFunction::CreateBound(this, &MapScene::SetInputActive, true));
}

void MapScene::OnScrollStopChanged()
{
    RemoveDayCallouts();
    if (Button* arrow = FindChild<Button>("scrollLeft"))
        arrow->SetVisible(!scroll->IsAtFirstStop());
    if (Button* arrow = FindChild<Button>("scrollRight"))
        arrow->SetVisible(!scroll->IsAtLastStop());
}
