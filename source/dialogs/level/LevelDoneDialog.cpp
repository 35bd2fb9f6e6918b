#include "source/dialogs/level/LevelDoneDialog.h"

#include "engine/core/text/Format.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/Configuration.h"
#include "engine/script/LuaState.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/dialogs/Sharing.h"
#include "source/game/level/EndLevelInfo.h"
#include "source/game/level/MorLevel.h"
#include "source/game/level/iLevelScene.h"
#include "source/game/profile/MorDailyChallengesManager.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;

namespace
{

constexpr int SoundDelayMs = 500;

LuaVar Describe(const EndLevelInfo& result, const MorPlayer& player)
{
    const EpisodesConfig& episodes = GetEpisodesConfig();
    LuaVar table = LuaVar::MakeTable(LuaState::GetCurrent());
    table["won"] = result.won;
    table["score"] = result.score;
    table["stars"] = result.stars;
    table["coinsEarned"] = player.GetMoney(MorPlayer::Coins) - result.coinsBefore;
    table["tokensEarned"] = player.GetMoney(MorPlayer::ChallengeTokens) - result.tokensBefore;
    table["isChallengeShift"] = episodes.IsChallengeShift(result.episode, result.shift);
    table["hasChallenge"] = episodes.HasChallenge(result.episode, result.shift);
    table["challengeCompleted"] = result.challengeCompleted;
    table["challengeGoal"] = result.challengeGoal;
    table["challengeGoalReached"] = result.challengeGoalReached;
    table["canShare"] = result.won && IsFacebookEnabled();
    table["foundMouse"] = result.foundMouse;

    LuaVar starScores = table.NewTable();
    for (const int threshold : result.starScores.thresholds)
        starScores.Append(threshold);
    table["starScores"] = starScores;
    return table;
}

/// At most once for each window, however often the challenge is played in it.
void CountDailyChallenge(MorPlayer& player)
{
    const utf8string windowEnd = FormatDateTime(player.GetDailyChallengesManager()->GetFinishTime());
    const utf8string& lastCounted = player.GetPlayedChallengeFinishTime();
    if (lastCounted.empty())
        player.MarkFirstDailyChallengeCompleted();
    else if (ParseDateTime(lastCounted) < ParseDateTime(windowEnd))
        player.IncrementCompletedDailyChallenges();
    else
        return;

    player.SetPlayedChallengeFinishTime(windowEnd);
    SavePlayers();
}

void ShareResult(const EndLevelInfo& result)
{
    const bool isChallenge = GetEpisodesConfig().IsChallengeShift(result.episode, result.shift);
    SharePost(isChallenge ? "share_endchallenge" : "share_endlevel",
              {IntToString(result.episode), IntToString(result.shift), IntToString(result.score)});
}

} // namespace

void LevelDoneDialog::SetResult(std::shared_ptr<EndLevelInfo> newResult, bool newGoToMap)
{
    result = std::move(newResult);
    goToMap = newGoToMap;
    const MorPlayer* player = GetCurrentMorPlayer();
    GetLuaField("result") = result && player ? Describe(*result, *player) : LuaVar();
}

void LevelDoneDialog::OnShow()
{
    MorDialog::OnShow();
    if (!result)
        return;

    MorPlayer* player = GetCurrentMorPlayer();
    if (player && result->challengeCompleted && GetEpisodesConfig().IsDailyShift(result->episode, result->shift))
        CountDailyChallenge(*player);

    if (const MorLevel* level = GetCurrentMorLevel(); level && level->playEndLevelSound)
    {
        AnimTree::AddGroupToCurrentScene()
            ->Add(ModifierDelay::Create(SoundDelayMs))
            ->Add(CreateModifierSound(result->won ? "level_won:sound" : "level_lost:sound"));
    }
}

bool LevelDoneDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    if (command == "share" && result)
    {
        ShareResult(*result);
        return true;
    }
    if (command != "try_again")
        return MorDialog::HandleCommand(command == "continue" ? "close" : command, sender);

    if (iLevelScene* scene = GetCurrentLevelScene())
        scene->RestartLevel();
    return true;
}

void LevelDoneDialog::FinishClosing()
{
    MorDialog::FinishClosing();
    if (iLevelScene* scene = GetCurrentLevelScene(); scene && goToMap)
        scene->GotoMap();
    else if (MorLevel* level = GetCurrentMorLevel())
        level->ShowLevelDone();
}
