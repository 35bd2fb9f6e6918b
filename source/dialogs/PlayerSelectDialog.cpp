#include "source/dialogs/PlayerSelectDialog.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Services.h"
#include "engine/core/text/Format.h"
#include "engine/io/players/AbstractPlayer.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/Label.h"
#include "source/dialogs/NameInputDialog.h"
#include "source/dialogs/SceneCommand.h"
#include "source/dialogs/YesNoDialog.h"

using namespace QV;

namespace
{

bool IsAnotherProfile(const utf8string& playerName)
{
    const PlayerManager* players = GetServices().playerManager;
    return players && players->HasPlayer(playerName) &&
           players->FindPlayerFile(playerName) != players->GetCurrentPlayer();
}

} // namespace

PlayerSelectDialog::PlayerSelectDialog()
{
    SetLuaClass("PlayerSelectDialog");
}

void PlayerSelectDialog::RegisterLuaClass(LuaState* state)
{
    LuaClass<PlayerSelectDialog, MorDialog>(state, "PlayerSelectDialog")
        .Method("selectPlayer", &PlayerSelectDialog::SelectPlayer)
        .Method("deletePlayer", &PlayerSelectDialog::DeletePlayer);
}

void PlayerSelectDialog::OnShow()
{
    MorDialog::OnShow();
    ShowPlayers();
}

void PlayerSelectDialog::ShowPlayers()
{
    const PlayerManager* players = GetServices().playerManager;
    if (!players)
        return;

    LuaVar list = GetLuaTable().NewTable();
    for (const std::shared_ptr<AbstractPlayer>& player : players->GetPlayers())
    {
        LuaVar entry = list.AppendNewTable();
        entry["name"] = player->GetName();
        entry["current"] = player == players->GetCurrentPlayer();
    }
    CallHook("showPlayers", list);
}

void PlayerSelectDialog::SelectPlayer(const utf8string& playerName)
{
    const auto self = KeepAlive(this);
    Close();
    if (!IsAnotherProfile(playerName))
        return;

    GetServices().playerManager->SelectPlayer(playerName);
    SendCommandToScene("player_changed", *this);
}

void PlayerSelectDialog::DeletePlayer(const utf8string& playerName)
{
    Scene* scene = GetCurrentScene();
    YesNoDialog* question = scene && IsAnotherProfile(playerName)
                                ? YesNoDialog::CreateConfirmation("QUESTION_DELETE_PLAYER", "", *scene)
                                : nullptr;
    if (!question)
        return;

    if (Label* message = question->FindChild<Label>("message"))
        message->SetText(FormatText("QUESTION_DELETE_PLAYER", {playerName}));
    question->SetYesHandler(LuaVar(LuaState::GetCurrent(), [weakSelf = WeakPtr<PlayerSelectDialog>(this), playerName] {
        GetServices().playerManager->DeletePlayer(playerName);
        if (const SmartPtr<PlayerSelectDialog> self = weakSelf.Lock())
            self->ShowPlayers();
    }));
    scene->AddDialog(question);
}

bool PlayerSelectDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    Scene* scene = GetCurrentScene();
    if (!scene || command != "new_player")
        return MorDialog::HandleCommand(command, sender);

    scene->AddDialog(scene->CreateDialog(NameInputDialog::Name));
    return true;
}
