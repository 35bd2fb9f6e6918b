#include "source/scenes/map/MapScene.h"

#include "engine/core/BindWeakly.h"
#include "engine/core/text/Format.h"
#include "engine/scene/AnimTree.h"
#include "source/dialogs/DailyDialog.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/profile/MorDailyChallengesManager.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/common/SceneEffects.h"

using namespace QV;

namespace
{

constexpr const char* SparkleGroup = "newParticlesDaily";

bool IsDailyOnOffer()
{
    const MorPlayer* player = GetCurrentMorPlayer();
    const MorDailyChallengesManager* manager = player ? player->GetDailyChallengesManager() : nullptr;
    return manager && !manager->GetAvailableChallenges().empty() && !manager->GetAvailableHeroes().empty();
}

void EmptyUnearnedDiamonds(const GameNode& scene, int stars)
{
    for (int number = std::max(stars, 0) + 1; number <= ShiftStatistics::AllStars; ++number)
    {
        if (Sprite* diamond = scene.FindChild<Sprite>(Format("little_diamond_%d", number)))
            diamond->SetImageById("diamond_empty_little:shift_start_ui");
    }
}

} // namespace

void MapScene::UpdateDailyButton()
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player)
        return;

    AnimTree::CancelAllAnimations(SparkleGroup);
    if (Sprite* daily = FindChild<Sprite>("daily"))
        daily->SetVisible(IsDailyOnOffer());
    if (!IsDailyOnOffer())
        return;

    const DailyChallengeEntry* challenge = player->GetDailyChallengesManager()->GetCurrentChallenge();
    EmptyUnearnedDiamonds(
        *this, challenge ? player->GetShiftStatistics(challenge->episodeId, challenge->shiftId).completionLevel : 0);
    if (Sprite* plate = FindChild<Sprite>("time_bg"); plate && !challenge)
        StartSparkles(this, SparkleGroup, *plate, {0, -plate->GetHeight() / 2});
}

void MapScene::UpdateDailyClock()
{
    if (const MorPlayer* player = GetCurrentMorPlayer())
    {
        const MorDailyChallengesManager& manager = *player->GetDailyChallengesManager();
        dailyClock.Show(manager.GetTimeLeft(), manager.GetChallengeDuration());
    }
}

void MapScene::ShowDailyIntroduction()
{
    if (!IsDailyOnOffer())
        return;

    const auto first = std::make_shared<HintDialogDescription>("DAILY_INTRODUCTION1");
    first->flags = HintDialogDescription::TipFlags;
    first->pointerType = HintDialogDescription::Pointer::None;
    first->onClose = [next = BindWeakly(this, &MapScene::ShowDailyIntroduction)](const utf8string&) { next(); };

    if (RunIfHintUnseen(first->hintId, [&first] { ShowHintDialog(first); }))
        MarkHintSeen(first->hintId);
    else if (Sprite* button = FindChild<Sprite>("daily_btn"))
        ShowTipOnce("DAILY_INTRODUCTION2", button, HintDialogDescription::Pointer::BottomLeft);
}

void MapScene::OpenDailyDialog()
{
    const SmartPtr<DailyDialog> dialog = CreateDialog<DailyDialog>(DailyDialog::Name);
    if (!dialog)
        return;

    if (const Sprite* daily = FindChild<Sprite>("daily"))
        daily->CallHook("hide");
    AnimTree::CancelAllAnimations(SparkleGroup);

    dailyDialog = dialog;
    dialog->SetCloseCallback(BindWeakly(this, &MapScene::OnDailyDialogClosed));
    AddDialog(dialog);
}

void MapScene::OnDailyDialogClosed()
{
    if (const Sprite* daily = FindChild<Sprite>("daily"))
        daily->CallHook("show");
    UpdateDailyButton();
}

void MapScene::OnDailyChallengeCleared()
{
    if (const SmartPtr<Dialog> dialog = dailyDialog.Lock())
        dialog->Close();
    UpdateDailyButton();
}
