#include "source/scenes/GameScene.h"

#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/core/messages/Message.h"
#include "engine/framework/SceneManager.h"
#include "engine/script/LuaState.h"
#include "engine/ui/Layer.h"
#include "engine/ui/controls/Button.h"
#include "source/cm/level/LevelScript.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/dialogs/MenuDialog.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/level/CurrentShift.h"
#include "source/game/level/EndLevelInfo.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/decoration/DecorationCatalog.h"
#include "source/utils/iGameApplication.h"

using namespace QV;

namespace
{

// A platform may send these; a desktop window does not.
constexpr int InterruptedMessage = 526;
constexpr int MenuKeyMessage = 1537;

} // namespace

GameScene::~GameScene()
{
    UnloadLevel();
}

void GameScene::OnShow()
{
    GetAnimationGroup()->CancelSubtree();
    GetLuaGlobals().SetField("scene", GetLuaTable());
    if (MorPlayer* player = GetCurrentMorPlayer())
        player->SetLastLevelResult(nullptr);

    LoadLevel();
    MorScene::OnShow();
}

void GameScene::OnHidden()
{
    UnloadLevel();
}

void GameScene::OnDeactivated()
{
    MorScene::OnDeactivated();
    GetAnimationGroup()->CancelSubtree();
}

void GameScene::LoadLevel()
{
    UnloadLevel();
    // The pauses went with the level that held them.
    menuPaused = false;
    quitPaused = false;
    ListenToApplication();

    const Player* player = GetCurrentPlayer();
    if (player && !player->GetLevelFile().empty())
        LoadLevelScript(player->GetLevelFile(), player->GetAnimationsFile());
    MorScene::LoadLevel();

    if (player && player->GetLevelFile().Contains(DecorationCatalog::RoomName))
    {
        DecorationCatalog decorations;
        decorations.LoadObjectDescriptions();
        decorations.BindRoomObjects(*this);
    }
}

void GameScene::GotoMap()
{
    if (level)
        level->IncPaused();
    GotoScene("map");
}

void GameScene::GotoShop()
{
    if (Player* player = GetCurrentPlayer())
    {
        player->shopEpisode = player->GetEpisode();
        player->returnScene = "game";
    }
    GotoScene("shop");
}

void GameScene::NextLevel()
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!level || !player)
        return;

    const auto& result = player->GetLastLevelResult();
    const bool advance = !level->IsGamePlayLevel() || !result || result->won;
    if (advance && player->HasNextLevel(player->GetEpisode(), player->GetLevelIndex(), player->GetLevel()))
        PlayNextLevelOfShift(*player);
    else
        LeaveShift(*player, advance);
    SavePlayers();
}

void GameScene::PlayNextLevelOfShift(MorPlayer& player)
{
    if (TaskSystem* tasks = level->GetTaskSystem())
        tasks->NotifyAnimationsFinished();
    player.AdvanceToNextLevel();
    if (ChallengeBar* bar = level->GetChallengeBar())
        bar->SetObsolete(true);
    LoadLevel();
}

void GameScene::LeaveShift(MorPlayer& player, bool advance)
{
    player.SetStorySeen(player.GetEpisode(), GetPlayerShiftNumber(player), false, !player.shiftFinished);
    GotoMap();
    if (!advance)
        return;

    if (!IsPlayerOnDailyShift(&player))
        player.lastPlayed.won = true;
    player.AdvanceToNextLevel();
}

bool GameScene::HandleCommand(const utf8string& command, BaseObject* /*sender*/)
{
    if (command == "map")
        GotoMap();
    else if (command == "finalAnimEnd")
        GotoScene("map");
    else if (command == "shop")
        GotoShop();
    else if (command == "menu")
        menuByCommand = true;
    else if (command == "menu_from_challenge")
        ToggleMenu();
    else if (command == "choice_continue" || command == "choice_continue_after")
    {
        if (const SmartPtr<MorLevel> choosing = level)
            choosing->EndProductChoice();
    }
    else if (command == "nextLevel")
    {
        if (!HasDialog("levelDone"))
            NextLevel();
    }
    else
        return false;
    return true;
}

void GameScene::ToggleMenu()
{
    if (const SmartPtr<Dialog> menu = GetDialog(MenuDialog::Name))
        menu->HandleCommand("close", nullptr);
    else
        menuByCommand = true;
}

bool GameScene::OnCloseRequest()
{
    if (level)
        SetPause(quitPaused, true);
    return MorScene::OnCloseRequest();
}

void GameScene::OnMessage(const Message& message)
{
    MorScene::OnMessage(message);

    switch (message.id)
    {
    case MessageId::FullScreenChanged:
        // Switched in the menu's own settings, it must not bring the menu back once that is closed.
        menuRequest = !HasDialog(MenuDialog::Name);
        break;
    case InterruptedMessage:
        menuRequest = true;
        break;
    case MessageId::IconifiedChanged:
        menuRequest = IsBeingPlayed();
        break;
    case MessageId::ActiveChanged:
        menuRequest = IsBeingPlayed() && (menuRequest || message.GetValue<bool>() == false);
        break;
    case MenuKeyMessage:
        if (const Button* button = FindChild<Button>("menu"); button && button->IsEnabled())
            menuRequest = true;
        break;
    case MessageId::QuitRequested:
        Layout();
        break;
    }
}

bool GameScene::IsBeingPlayed() const
{
    return level && level->IsGameplayRunning() && !HasDialog(MenuDialog::Name);
}

void GameScene::Tick(int ms)
{
    MorScene::Tick(ms);
    if (!level)
        return;

    if (!HasDialog(iGameApplication::QuitQuestion))
        SetPause(quitPaused, false);
    if (HasDialog(MenuDialog::Name))
        return;

    const iGameWindow* window = GetServices().window;
    if (!menuRequest && window && window->IsActive() && !window->IsIconified())
        SetPause(menuPaused, false);
    if (menuByCommand || (menuRequest && level->IsGameplayRunning()))
        OpenMenu();
}

void GameScene::OpenMenu()
{
    SetPause(menuPaused, true);
    menuByCommand = false;
    menuRequest = false;

    if (const SmartPtr<MenuDialog> menu = CreateDialog<MenuDialog>(MenuDialog::Name))
    {
        menu->SetupButtons();
        AddDialog(menu);
        // Beneath the challenge bar, which stays readable.
        PrependChild(GetDialogLayer(), menu.Get());
    }
    SetInputActive(true);
    if (ChallengeBar* bar = FindChild<ChallengeBar>("challenge_bar"))
        bar->SetOpen(GetAnimationGroup(), true, 0);
}

void GameScene::SetPause(bool& flag, bool paused)
{
    if (std::exchange(flag, paused) == paused)
        return;

    if (paused)
    {
        level->IncPaused();
    }
    else
    {
        level->CalcLevelDuration();
        level->DecPaused();
    }
}
