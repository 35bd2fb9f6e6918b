#include "source/game/level/MorLevel.h"

#include "engine/core/Numeric.h"
#include "source/game/challenges/ChallengeManager.h"
#include "source/game/level/CurrentShift.h"
#include "source/game/level/EndLevelInfo.h"
#include "source/game/level/EpisodeRewards.h"
#include "source/game/profile/MorDailyChallengesManager.h"
#include "source/game/profile/MorPlayer.h"

namespace
{

/// The challenge of a regular shift pays one token, once.
bool PaySideChallenge(MorPlayer& player)
{
    ShiftStatistics* statistics = player.GetShiftStats();
    if (!statistics || std::exchange(statistics->challengeRewarded, true))
        return false;

    player.AddMoney(MorPlayer::ChallengeTokens, 1);
    return true;
}

/// Says whether tokens were due.
bool PayChallenge(MorPlayer& player, ShiftStatistics& statistics, int stars)
{
    const bool isDaily = IsPlayerOnDailyShift(&player);
    const bool isChallengeShift = IsPlayerOnChallengeShift(&player);
    if (!isDaily && !isChallengeShift)
        return PaySideChallenge(player);

    // The count is that of the last play, not the best: after a worse one the higher stars pay again.
    const int starsRewarded = std::exchange(statistics.challengeStars, stars);
    statistics.challengeRewarded = true;
    player.AddMoney(MorPlayer::ChallengeTokens,
                    EpisodeRewards::ForEpisode(player.GetEpisode()).ComputeTokens(starsRewarded, stars, isDaily));
    if (isChallengeShift)
        player.CheckAllChallengesCompleted();
    return stars > starsRewarded;
}

void RecordWin(MorPlayer& player, ShiftStatistics& statistics, EndLevelInfo& result)
{
    player.ProcessFoundMouse();

    const StarFlags reached = result.starScores.GetReached(result.score);
    const int coins = EpisodeRewards::ForEpisode(result.episode).ComputeStarRewards(reached, result.newStars);
    player.AddMoney(MorPlayer::Coins, IsPlayerOnChallengeShift(&player) ? 0 : coins);

    statistics.SetBestScore(result.score);
    statistics.RaiseCompletionLevel(result.stars);
    ++statistics.timesFinished;
    if (result.starScores.thresholds.front() > 0)
        result.newShiftUnlocked = player.CompleteShift(result.episode, result.shift);
}

/// The finished shift may have made further daily challenges and their heroes available.
void TakeUpNewDailyChallenges(MorDailyChallengesManager& manager)
{
    manager.Refresh();
    for (const DailyChallengeEntry& challenge : manager.GetUnstartedChallenges())
        manager.MarkChallengeShiftSeen(challenge.chId);
    for (const QV::utf8string& heroId : manager.GetUnnotifiedHeroes())
        manager.MarkHeroNotified(heroId);
}

} // namespace

std::shared_ptr<EndLevelInfo> MorLevel::JudgeShift(const MorPlayer& player)
{
    const auto result = std::make_shared<EndLevelInfo>();
    result->episode = player.GetEpisode();
    result->shift = player.GetLevelIndex();
    result->level = player.GetLevel();
    result->score = GetScore();
    result->starScores = starScores;
    result->stars = starScores.CountStars(result->score);
    result->tokensBefore = player.GetMoney(MorPlayer::ChallengeTokens);
    result->coinsBefore = player.GetMoney(MorPlayer::Coins);
    result->foundMouse = GetLuaField("foundMouse").ToBool();

    const bool hasFirstStar = result->score >= GetStarScore(1);
    if (challengeManager && challengeManager->GetChallenge())
    {
        result->challengeGoal = challengeManager->GetGoalText(GetChallengeSuffix());
        result->challengeGoalReached = challengeManager->CheckAtShiftEnd();
    }
    result->challengeCompleted = result->challengeGoalReached && hasFirstStar;
    result->won = hasFirstStar && (result->challengeCompleted || !IsPlayerOnChallengeShift(&player));
    return result;
}

void MorLevel::FinishLevel()
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player)
        return;

    // A shift outside the episode model has no history, and leaves none.
    ShiftStatistics unrecorded;
    ShiftStatistics& statistics = player->GetShiftStats() ? *player->GetShiftStats() : unrecorded;

    const std::shared_ptr<EndLevelInfo> result = JudgeShift(*player);
    int& totalScore = player->GetGameStatistics().totalScore;
    totalScore = QV::Truncate(static_cast<double>(totalScore) + result->score);
    if (result->challengeCompleted)
        result->tokensAwarded = PayChallenge(*player, statistics, result->stars);

    if (isGamePlayLevel)
    {
        std::ranges::transform(starScores.GetReached(statistics.bestScore), newStars.begin(), std::logical_not());
        if (result->won)
        {
            result->newStars = newStars;
            RecordWin(*player, statistics, *result);
        }
        statistics.challengeCompleted |= result->challengeCompleted;
    }

    player->SetLastLevelResult(result);
    SavePlayers();
    TakeUpNewDailyChallenges(*player->GetDailyChallengesManager());
}
