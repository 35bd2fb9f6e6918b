#include "source/dialogs/CrossPromotionDialog.h"

#include "engine/framework/Application.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;

bool CrossPromotionDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    if (command != "visit")
        return MorDialog::HandleCommand(command, sender);

    Visit();
    return true;
}

void CrossPromotionDialog::Visit()
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (player && player->GetCrossPromotionValue(promotedGameIndex) != Visited)
    {
        player->SetCrossPromotionValue(promotedGameIndex, Visited);
        player->AddMoney(MorPlayer::Coins, GetLuaTable().Get("rewardCoins", 0));
        SavePlayers();
    }
    if (Application* application = GetApplication())
        application->OpenUrlWithParameters("redirectorURL", "moregames", GetLuaTable().Get("gameId", ""));
    Close();
}

void CrossPromotionDialog::OnClosed()
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (player && player->GetCrossPromotionValue(promotedGameIndex) < Declined)
    {
        player->SetCrossPromotionValue(promotedGameIndex, Declined);
        SavePlayers();
    }
}
