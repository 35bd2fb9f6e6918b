#include "source/game/level/MorLevel.h"

#include "engine/scene/Modifiers.h"
#include "engine/ui/Label.h"
#include "source/cm/level/Event.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/challenges/ChallengeManager.h"
#include "source/game/hints/Hints.h"
#include "source/game/level/CurrentShift.h"
#include "source/game/level/WindowSize.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/tray/BonusManager.h"

using namespace QV;

namespace
{

constexpr int BarOpenMs = 5000;
constexpr int BarDismissMs = 5800;
/// Of the shift's time.
constexpr float HintDelayMs = 2000;

// Where the bar of a lost challenge shift slides to: from the middle of the window's top edge.
constexpr PointF LostBarOffset{330, 400};
constexpr int LostBarSlideMs = 2000;

void LookSad(Character& hero)
{
    if (TaskSystem* tasks = hero.GetTaskSystem())
        tasks->CancelTasksFor(&hero, false);
    hero.PlayDefaultAnimation();
    hero.SetDirection(Character::Down);
    hero.PlayAnimationDesc("sad", Animation::Endless);
    hero.playIdleAnimations = false;
}

void SlideToMiddle(ChallengeBar& bar, Modifier& animationRoot)
{
    if (auto* text = bar.FindChild<Label>("text"))
        text->SetRoundPos(false);

    PointF goal = PointF(GetWindowSize().x / 2, 0) + LostBarOffset;
    if (const GameNode* parent = bar.GetParent())
        goal = parent->ToNodeLocal(goal.x, goal.y);
    animationRoot.Add(CreateModifierLocationLine(bar, goal.x, goal.y, LostBarSlideMs));
}

} // namespace

Challenge* MorLevel::GetChallenge() const
{
    return challengeManager ? challengeManager->GetChallenge() : nullptr;
}

utf8string MorLevel::GetChosenOption() const
{
    const utf8string optionId = GetLuaTable().Get("optionId", "");
    Player* player = GetCurrentPlayer();
    return player && !optionId.empty() ? player->GetUpgradeSelection(optionId) : utf8string();
}

utf8string MorLevel::GetChallengeSuffix() const
{
    const utf8string option = GetChosenOption();
    return option.empty() ? option : "-" + option;
}

void MorLevel::StartChallenge()
{
    challengeManager = std::make_shared<ChallengeManager>();
    GetLuaField("challengeManager") = challengeManager;
    if (const std::shared_ptr<Event> shiftEvent = GetEvent())
        shiftEvent->SetupChallenge();

    const utf8string suffix = GetChallengeSuffix();
    if (ChallengeBar* bar = GetChallengeBar())
    {
        bar->SetText(challengeManager->GetGoalText(suffix));
        bar->SetIconImage(challengeManager->GetIcon(suffix));
        bar->Open(true, BarOpenMs, true);
        bar->Show(true);
    }
}

void MorLevel::ShowChallengeHint()
{
    const Player* player = GetCurrentPlayer();
    ChallengeBar* bar = GetChallengeBar();
    if (!player || !bar || bar->IsObsolete() || elapsedTime < HintDelayMs)
        return;

    const char* hintId = "EVENT_LEVEL";
    if (IsPlayerOnChallengeShift(player) || IsPlayerOnDailyShift(player))
    {
        // Asking runs a script file, and the answer cannot change before the shift is over.
        if (!isMetagameUnlocked)
            isMetagameUnlocked = player->IsMetagameUnlocked();
        hintId = *isMetagameUnlocked ? "CHALLENGE_LEVEL_METAGAME" : "CHALLENGE_LEVEL";
    }
    else if (!GetEpisodesConfig().HasChallenge(player->GetEpisode(), player->GetLevelIndex()))
    {
        return;
    }

    if (player->ShouldShowHint(hintId))
        bar->ShowHint(hintId);
}

void MorLevel::OnChallengeCompleted()
{
    if (ChallengeBar* bar = GetChallengeBar())
        bar->PlayEffect("target_reached");
    ShowChallengeOutcome("map_unlock_new_area:sound", "challenge_checkmark:gamescene");
    DismissChallengeBarLater();
}

void MorLevel::OnChallengeFailed(int finishDelayMs)
{
    // The challenge ticks on while the characters leave, and must not turn a finished day back.
    if (hasResult)
        return;

    ShowChallengeOutcome("veska_mooddrop:sound", "challenge_lost:gamescene");
    if (IsPlayerOnChallengeShift(GetCurrentPlayer()))
        LoseChallengeShift(finishDelayMs);
    else
        DismissChallengeBarLater();
}

void MorLevel::ShowChallengeOutcome(const char* soundId, const char* iconId)
{
    PlaySample(soundId);
    if (ChallengeBar* bar = GetChallengeBar())
    {
        bar->Open(true, BarOpenMs, true);
        bar->SetIcon(iconId);
        bar->SetIconScale(1);
    }
}

void MorLevel::DismissChallengeBarLater()
{
    if (ChallengeBar* bar = GetChallengeBar())
    {
        GetAnimationRoot()
            ->Add(ModifierDelay::Create(BarDismissMs))
            ->Add(ModifierFunction::CreateBound(bar, &ChallengeBar::Hide));
    }
}

void MorLevel::LoseChallengeShift(int finishDelayMs)
{
    phase = LevelPhase::ChallengeLost;
    if (finishDelayMs >= 0)
    {
        GetAnimationRoot()
            ->Add(ModifierDelay::Create(finishDelayMs))
            ->Add(ModifierFunction::CreateBound(this, &MorLevel::FinishShift));
    }
    if (ChallengeBar* bar = GetChallengeBar())
    {
        // It comes to rest where the player was clicking; a click there must not open the menu.
        bar->SetClickable(false);
        SlideToMiddle(*bar, *GetAnimationRoot());
    }
    if (const SmartPtr<Character> loser = GetHero())
        LookSad(*loser);
}

void MorLevel::OnChallengeProgress(bool raised)
{
    const Challenge* challenge = GetChallenge();
    if (raised && challenge && !challengeManager->HasFailed() && challenge->ShowsEventProgress() && GetChallengeBar())
        GetChallengeBar()->PlayEffect("ring_sparkle");
}

// What happens in the level, passed on

void MorLevel::OnHeroWalk(float distance)
{
    OnCharacterWalk(distance, {});
    if (MorPlayer* player = GetCurrentMorPlayer(); player && distance > 0)
        player->GetGameStatistics().pixelsTraveled += distance;
}

void MorLevel::OnCharacterWalk(float distance, const utf8string& characterName)
{
    if (challengeManager && distance > 0)
        challengeManager->OnHeroWalk(distance, characterName);
}

void MorLevel::OnMouseOverChanged()
{
    if (Challenge* challenge = GetChallenge())
        challenge->OnLevelNotify();
}

void MorLevel::OnTaskAdded(Task& task)
{
    if (Challenge* challenge = GetChallenge())
        challenge->OnTaskAdded(&task);
}

void MorLevel::OnWorkTaskStarted(WorkTask& task)
{
    if (Challenge* challenge = GetChallenge())
        challenge->OnWorkTaskStarted(&task);
}

void MorLevel::OnWorkTaskFinished(WorkTask& task)
{
    if (Challenge* challenge = GetChallenge())
        challenge->OnWorkFinished(&task);
}

void MorLevel::OnStockChanged(Object& object, int stock, int change)
{
    if (Challenge* challenge = GetChallenge())
        challenge->OnStockChanged(&object, stock, change);
}

void MorLevel::OnObjectWorkStarted(WorkTask& task)
{
    bonusManager->OnWorkTaskAdded(&task);
}

void MorLevel::OnWorkTaskAdded(WorkTask& task)
{
    bonusManager->OnWorkTaskAdded(&task);
    if (Challenge* challenge = GetChallenge())
        challenge->OnWorkTaskAdded(&task);
}

void MorLevel::OnWorkTaskRemoved(WorkTask& task)
{
    bonusManager->OnWorkTaskRemoved(&task);
    if (Challenge* challenge = GetChallenge())
        challenge->OnTableCleaned(&task);
}

void MorLevel::OnSuccessfulSequence(const utf8string& hintId)
{
    if (Hints* levelHints = GetHints())
        levelHints->SuccessfulSequence(hintId);
}
