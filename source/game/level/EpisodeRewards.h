#pragma once

#include "source/game/level/StarScores.h"

namespace QV
{
class LuaVar;
} // namespace QV

/// What the stars of an episode's shifts pay. Each star pays separately.
struct EpisodeRewards
{
    using Amounts = std::array<int, StarCount>;

    /// From the script table "scoreDefinitions"; what it lacks pays nothing.
    static EpisodeRewards ForEpisode(int episode);

    /// The coins of a shift that is no challenge shift; none without the first star.
    int ComputeStarRewards(const StarFlags& reached, const StarFlags& newStars) const;
    /// The tokens of a challenge or daily shift, for the stars above those that were last rewarded.
    int ComputeTokens(int starsRewarded, int stars, bool isDaily) const;

    Amounts firstTimeCoins{};
    Amounts replayCoins{};
    Amounts challengeTokens{};
    Amounts dailyTokens{};
};
