#include "source/game/level/CurrentShift.h"

#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/progress/Player.h"

int GetPlayerShiftNumber(const Player& player)
{
    return GetEpisodesConfig().GetShiftNumberInEpisode(player.GetEpisode(), player.GetLevelIndex());
}

bool IsPlayerOnChallengeShift(const Player* player)
{
    return player && GetEpisodesConfig().IsChallengeShift(player->GetEpisode(), player->GetLevelIndex());
}

bool IsPlayerOnDailyShift(const Player* player)
{
    return player && GetEpisodesConfig().IsDailyShift(player->GetEpisode(), player->GetLevelIndex());
}

bool IsPlayerOnFirstDay(const Player* player)
{
    return player && player->GetEpisode() == 1 && player->GetLevelIndex() == 1;
}

QV::LuaVar GetPlayerLevelEntry(const Player* player)
{
    if (!player)
        return {};
    return Player::GetShiftEntry(player->GetEpisode(), player->GetLevelIndex()).GetAt(player->GetLevel());
}
