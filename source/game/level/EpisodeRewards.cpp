#include "source/game/level/EpisodeRewards.h"

#include "engine/core/text/Format.h"
#include "engine/script/LuaState.h"

#include <algorithm>

namespace
{

/// Reads keys such as "replay2Star".
EpisodeRewards::Amounts ReadAmounts(const QV::LuaVar& table, const char* prefix)
{
    EpisodeRewards::Amounts amounts{};
    for (int index = 0; index < StarCount; ++index)
        amounts[index] = table.GetField(QV::Format("%s%dStar", prefix, index + 1)).ToInt();
    return amounts;
}

} // namespace

EpisodeRewards EpisodeRewards::ForEpisode(int episode)
{
    const QV::LuaVar tables = QV::GetLuaGlobal("scoreDefinitions").GetAt(episode);
    return {ReadAmounts(tables.GetAt(1), "firstTime"), ReadAmounts(tables.GetAt(2), "replay"),
            ReadAmounts(tables.GetAt(3), "challenge"), ReadAmounts(tables.GetAt(4), "daily")};
}

int EpisodeRewards::ComputeStarRewards(const StarFlags& reached, const StarFlags& newStars) const
{
    if (!reached.front())
        return 0;

    int coins = 0;
    for (int index = 0; index < StarCount; ++index)
    {
        if (reached[index])
            coins += (newStars[index] ? firstTimeCoins : replayCoins)[index];
    }
    return coins;
}

int EpisodeRewards::ComputeTokens(int starsRewarded, int stars, bool isDaily) const
{
    int tokens = 0;
    for (int index = std::max(starsRewarded, 0); index < std::min(stars, StarCount); ++index)
        tokens += (isDaily ? dailyTokens : challengeTokens)[index];
    return tokens;
}
