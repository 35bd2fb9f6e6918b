#include "source/game/level/MorLevel.h"

#include "engine/core/KeepAlive.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/scene/Modifiers.h"
#include "source/cm/level/Event.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/TasksAnimation.h"
#include "source/cm/tasks/kinds/WalkToTask.h"
#include "source/cm/world/Area.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/challenges/ChallengeManager.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/dialogs/iLevelDoneDialog.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/CurrentShift.h"
#include "source/game/level/EndLevelInfo.h"
#include "source/game/level/WindowSize.h"
#include "source/game/objects/StationaryCharacter.h"
#include "source/game/orders/Order.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/tray/BonusManager.h"

using namespace QV;

namespace
{

/// Between one character's leaving and the next one's.
constexpr int LeaveIntervalMs = 500;
/// Ticks without time, enough for the instant steps that a story opens with.
constexpr int StoryWarmUpTicks = 100;
/// The completion level of a shift that was begun.
constexpr int ShiftPlayed = -1;

bool HoldsShiftOpen(const Customer& customer)
{
    const CustomerGroup* group = customer.GetGroup();
    if (group && group->isBlockingForShiftFinish && group->GetState() != CustomerGroupState::Leaving)
        return true;
    const std::shared_ptr<Order> order = customer.GetOrder<Order>();
    return order && order->HasNextStep();
}

bool IsStaffAtWork(const Character& character)
{
    return character.needsToExitForLevelEnd && character.HasTasks() && !dynamic_cast<const Customer*>(&character);
}

/// Also in the frame between one task and the next, provided that it is able to take the next.
bool IsOnItsWayOut(const SmartPtr<Character>& character)
{
    const bool takesTasks = character->acceptingTasks && !character->IsLocked() && !character->IsSuspended();
    return character->needsToExitForLevelEnd && (character->HasTasks() || (takesTasks && !character->IsIdle()));
}

bool IsDirtyTable(const Object& object)
{
    const auto* table = dynamic_cast<const Table*>(&object);
    return table && table->GetPlateState() == PlateState::Dirty;
}

/// The level of an episode's first shift that shows the episode's title.
int FindTitleLevel(const LuaVar& shiftEntry)
{
    for (const char* mark : {"showEpisodeTitle", "story"})
    {
        for (int level = 1; level <= shiftEntry.Length(); ++level)
        {
            if (shiftEntry[level][mark].Equals(true))
                return level;
        }
    }
    return 1;
}

void ShowEpisodeTitleIfDue()
{
    const Player* player = GetCurrentPlayer();
    Scene* scene = GetCurrentScene();
    if (!player || !scene || player->GetLevelIndex() != 1)
        return;
    if (player->GetLevel() != FindTitleLevel(Player::GetShiftEntry(player->GetEpisode(), 1)))
        return;

    if (const SmartPtr<Dialog> title = scene->CreateDialog("episode"))
    {
        title->SetX(GetWindowSize().x / 2);
        scene->AddDialog(title);
    }
}

} // namespace

void MorLevel::Tick(int ms)
{
    const auto self = KeepAlive(this);
    Level::Tick(ms);
    // A story has ended the level, and the scene may be playing the next one.
    if (IsObsolete())
        return;

    if (IsGameplayRunning())
    {
        UpdateScoreFloaters();
        clock.Update(elapsedTime, levelDuration, *GetAnimationRoot());
        if (const std::shared_ptr<ChallengeManager> manager = challengeManager)
            manager->Tick(ms, elapsedTime);
    }
    if (phase < LevelPhase::FinishStart)
        ShowChallengeHint();
    if (const Player* player = GetCurrentPlayer(); player && player->skipAllStory && GetTaskSystem())
        GetTaskSystem()->SkipAnimations(true);

    if (isGamePlayLevel)
    {
        StepPhase(ms);
        bonusManager->Update(ms);
    }
    if (Sprite* hud = GetGuiHud())
        hud->SetVisible(hud->GetAlpha() > 0);
}

void MorLevel::StepPhase(int ms)
{
    switch (phase)
    {
    case LevelPhase::Running:
        return StepRunning();
    case LevelPhase::EndDelay:
        return StepEndDelay(ms);
    case LevelPhase::FinishStart:
        return StepFinishStart();
    case LevelPhase::FinishWait:
        return StepFinishWait();
    case LevelPhase::FinishCheck:
        return StepFinishCheck();
    case LevelPhase::PendingFinish:
        return StepPendingFinish();
    case LevelPhase::CharactersLeaving:
        return StepCharactersLeaving();
    default:
        return;
    }
}

void MorLevel::CallEventHook(const char* hook)
{
    if (const std::shared_ptr<Event> shiftEvent = GetEvent())
        shiftEvent->CallHook(hook);
}

// The start of the day

void MorLevel::StartGame()
{
    const auto self = KeepAlive(this);
    if (isGamePlayLevel)
        TakeOverPreviousScore();
    PlayPreShiftStory();
    if (!GetLuaField("dontShowEpisodeDialog"))
        ShowEpisodeTitleIfDue();
    if (phase == LevelPhase::Choosing)
        phase = LevelPhase::PreShift;
}

/// The levels of one shift share a score.
void MorLevel::TakeOverPreviousScore()
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player || !player->GetLastLevelResult())
        return;

    AddScore(player->GetLastLevelResult()->score, true);
    player->SetLastLevelResult(nullptr);
}

void MorLevel::PlayPreShiftStory()
{
    TaskSystem::AnimationPtr story;
    for (const char* storyName : {"preShift", "preShiftTutorial"})
    {
        if (!story && GetTaskSystem())
            story = GetTaskSystem()->CreateAnimation(storyName);
    }

    if (!autoStartShift)
        return;
    if (!story)
    {
        ShiftStart();
        return;
    }

    autoStartShift = false;
    story->AtEnd(ModifierFunction::CreateBound(this, &MorLevel::ShiftStart));
    for (int tick = 0; tick < StoryWarmUpTicks; ++tick)
        story->TickChildren(0, Modifier::NoPass);
}

void MorLevel::ShiftStart()
{
    if (phase == LevelPhase::ShiftStarting)
        return;

    EnableMenuButton(true);
    phase = LevelPhase::ShiftStarting;
    isShiftClosed = false;
    hasResult = false;
    CallHook("onShiftStartBegin");
}

void MorLevel::OnShiftStartBegin()
{
    const auto self = KeepAlive(this);
    if (isGamePlayLevel && hasEventBar)
        StartChallenge();

    MorPlayer* player = GetCurrentMorPlayer();
    if (ShiftStatistics* statistics = isGamePlayLevel && player ? player->GetShiftStats() : nullptr)
        statistics->RaiseCompletionLevel(ShiftPlayed);
    if (IsPlayerOnFirstDay(player))
        AddScore(-GetScore(), true);

    phase = LevelPhase::Running;
    CallHook("onShiftStartEnd");
    CallEventHook("onShiftStart");
}

// Closing time

void MorLevel::StepRunning()
{
    if (!isShiftClosed)
    {
        if (timerActive && elapsedTime >= static_cast<float>(levelDuration))
        {
            OnShiftClose();
            CallHook("onLevelEnd");
        }
    }
    else if (!FindDescendant<Customer>(GetGameLayer(), HoldsShiftOpen, true))
    {
        phase = LevelPhase::EndDelay;
        if (const std::shared_ptr<ChallengeManager> manager = challengeManager)
            manager->CheckAtShiftEnd();
    }
}

void MorLevel::OnShiftClose()
{
    const auto self = KeepAlive(this);
    isShiftClosed = true;
    CallHook("onShiftClose");
    CallEventHook("onShiftClose");
}

void MorLevel::DefaultOnShiftClose()
{
    const SmartPtr<Scene> scene = GetCurrentScene();
    if (!isGamePlayLevel || !scene)
        return;

    scene->RemoveDialog(scene->GetDialog(ShiftClosedDialogName).Get());
    if (const SmartPtr<Dialog> notice = scene->CreateDialog(ShiftClosedDialogName))
    {
        notice->SetName(ShiftClosedDialogName);
        scene->AddDialog(notice);
    }
}

void MorLevel::StepEndDelay(int ms)
{
    if (endLevelDelay > 0)
        endLevelDelay -= ms;
    else
        phase = LevelPhase::FinishStart;
}

void MorLevel::StepFinishStart()
{
    if (FindDescendant<Character>(GetGameLayer(), IsStaffAtWork, true))
        return;

    MakeObjectsUnclickable(true);
    CallEventHook("onShiftFinishStart");
    bonusManager->AwardStoreBonuses();
    if (phase == LevelPhase::FinishStart)
        phase = LevelPhase::FinishWait;
}

void MorLevel::MakeObjectsUnclickable(bool exceptDirtyTables)
{
    for (const SmartPtr<Object>& object : CollectInGameLayer<Object>())
    {
        if (!exceptDirtyTables || !IsDirtyTable(*object))
            object->SetClickable(false);
    }
}

void MorLevel::StepFinishWait()
{
    if (bonusManager->IsIdle())
        phase = LevelPhase::FinishCheck;
}

void MorLevel::StepFinishCheck()
{
    if (hasResult || WaitForCleaning() || IsInStory() || !CallHook("finishShiftCheck"))
        return;

    if (const SmartPtr<TaskSystem> tasks = GetTaskSystem())
    {
        for (const SmartPtr<Character>& character : CollectInGameLayer<Character>())
            tasks->CancelTasksFor(character.Get(), false);
    }
    CallHook("finishShift");
}

/// True while a table is dirty and whoever cleans has work to do. The tables before that one are put out of reach.
bool MorLevel::WaitForCleaning()
{
    const SmartPtr<Character> worker = HasCleaner() ? cleaner.Get() : GetHero();
    if (!worker || worker->IsIdle())
        return false;

    for (const SmartPtr<Table>& table : CollectInGameLayer<Table>(false))
    {
        if (IsDirtyTable(*table))
            return true;
        table->SetClickable(false);
    }
    return false;
}

bool MorLevel::FinishShiftCheck() const
{
    const auto hasGroup = [](const Customer& customer) { return customer.GetGroup() != nullptr; };
    return !FindDescendant<Customer>(GetGameLayer(), hasGroup, true);
}

// The result

void MorLevel::FinishShift()
{
    if (std::exchange(hasResult, true))
        return;

    const auto self = KeepAlive(this);
    FinishLevel();
    ShowLevelDoneDialog(false);
    UpdateMetadifficulty();
    if (Player* player = GetCurrentPlayer())
        player->shiftFinished = true;
}

void MorLevel::ShowLevelDoneDialog(bool goToMap)
{
    const auto self = KeepAlive(this);
    EnableMenuButton(false);

    const SmartPtr<Scene> scene = GetCurrentScene();
    if (const SmartPtr<Dialog> dialog = scene ? scene->CreateDialog(LevelDoneDialogName) : nullptr)
    {
        const MorPlayer* player = GetCurrentMorPlayer();
        if (auto* resultDialog = dynamic_cast<iLevelDoneDialog*>(dialog.Get()))
            resultDialog->SetResult(player ? player->GetLastLevelResult() : nullptr, goToMap);
        scene->AddDialog(dialog);
    }

    StartStory(true, true, false);
    CallHook("onShowLevelDoneDialog");
}

void MorLevel::ShowLevelDone()
{
    const auto self = KeepAlive(this);
    if (Scene* scene = GetCurrentScene())
        scene->RemoveDialog(scene->GetDialog(LevelDoneDialogName).Get());
    SetInputActive(true);

    phase = LevelPhase::LevelDone;
    CallHook("onWinFinishDay");
    CallHook("createPostShiftAnimation");
    if (display.challengeBar)
        display.challengeBar->Hide();
}

// Leaving

void MorLevel::ShiftPendingFinish()
{
    if (isGamePlayLevel)
    {
        OnShiftFinishEnd();
        return;
    }

    phase = LevelPhase::PendingFinish;
    MakeObjectsUnclickable(false);
    for (const SmartPtr<Table>& table : CollectInGameLayer<Table>(false))
        table->SetClickable(true);
}

void MorLevel::OnShiftFinishEnd()
{
    if (std::exchange(exitAllCharactersRequest, false))
    {
        phase = LevelPhase::PendingFinish;
        return;
    }

    const auto self = KeepAlive(this);
    phase = LevelPhase::NextLevel;
    EnableMenuButton(false);
    if (const SmartPtr<Scene> scene = GetCurrentScene())
        scene->HandleCommand("nextLevel", this);
}

void MorLevel::StepPendingFinish()
{
    if ((GetHero() && GetHero()->HasTasks()) || IsInStory() || FindBusyCustomer(true))
        return;

    int delayMs = 0;
    for (const SmartPtr<Character>& character : CollectInGameLayer<Character>(false))
    {
        if (!character->needsToExitForLevelEnd)
            continue;
        SendOut(*character, delayMs);
        delayMs += LeaveIntervalMs;
    }
    MakeObjectsUnclickable(false);
    phase = LevelPhase::CharactersLeaving;
}

void MorLevel::SendOut(Character& character, int delayMs)
{
    if (TaskSystem* tasks = GetTaskSystem())
        tasks->CancelTasksFor(&character, true);
    if (auto* helper = dynamic_cast<StationaryCharacter*>(&character))
        helper->stationaryActive = false;
    character.AddTask(std::make_shared<Task>(delayMs));

    const PointF usualExit = GetFirstArea() ? GetFirstArea()->GetFirstExit() : PointF();
    const PointF exit = ToPoint(CallHook("getExitPositionForCharacter", &character), usualExit);
    const auto walk = std::make_shared<WalkToTask>(Target(exit));
    walk->playDefaultOnFinish = true;
    character.AddTask(walk);
}

void MorLevel::StepCharactersLeaving()
{
    if (std::ranges::none_of(CollectInGameLayer<Character>(), IsOnItsWayOut))
        OnShiftFinishEnd();
}
