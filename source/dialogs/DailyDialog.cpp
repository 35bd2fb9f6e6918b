#include "source/dialogs/DailyDialog.h"

#include "engine/script/LuaClass.h"
#include "source/game/level/iLevelScene.h"
#include "source/game/profile/MorDailyChallengesManager.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;

namespace
{

MorDailyChallengesManager* GetManager()
{
    const MorPlayer* player = GetCurrentMorPlayer();
    return player ? player->GetDailyChallengesManager() : nullptr;
}

const DailyChallengeEntry* GetChallenge()
{
    return GetManager() ? GetManager()->GetCurrentChallenge() : nullptr;
}

LuaVar DescribeChallenge(const DailyDialog& dialog)
{
    const DailyChallengeEntry* challenge = GetChallenge();
    if (!challenge)
        return {};

    LuaVar table = dialog.GetLuaTable().NewTable();
    table["chId"] = challenge->chId;
    table["chImageId"] = challenge->chImageId;
    table["locationImageId"] = challenge->locationImageId;
    table["descriptionTextId"] = challenge->descriptionTextId;
    table["stars"] = GetCurrentMorPlayer()->GetShiftStatistics(challenge->episodeId, challenge->shiftId).challengeStars;
    if (const DailyHeroEntry* hero = GetManager()->GetCurrentHero())
    {
        table["heroId"] = hero->heroId;
        table["heroImageId"] = hero->heroImageId;
        table["baseAnimation"] = hero->baseAnimation;
        table["sectionAnimation"] = hero->sectionAnimation;
    }
    return table;
}

} // namespace

DailyDialog::DailyDialog()
{
    SetLuaClass("DailyDialog");
}

void DailyDialog::RegisterLuaClass(LuaState* state)
{
    LuaClass<DailyDialog, MorDialog>(state, "DailyDialog")
        .Getter("challenge", &DescribeChallenge)
        .Getter("timeLeft", [](DailyDialog&) { return GetManager() ? GetManager()->GetTimeLeft() : 0; });
}

void DailyDialog::OnShow()
{
    MorDialog::OnShow();
    if (MorDailyChallengesManager* manager = GetManager())
        manager->SetDialog(this);
}

void DailyDialog::OnHidden()
{
    if (MorDailyChallengesManager* manager = GetManager())
        manager->SetDialog(nullptr);
}

void DailyDialog::FinishClosing()
{
    MorDialog::FinishClosing();
    if (const std::function<void()> callback = closeCallback)
        callback();
}

void DailyDialog::Start()
{
    const DailyChallengeEntry* challenge = GetChallenge();
    if (iLevelScene* scene = GetCurrentLevelScene(); scene && challenge)
        scene->GotoLevel(challenge->episodeId, challenge->shiftId);
}

bool DailyDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    if (command != "start")
        return MorDialog::HandleCommand(command, sender);

    Start();
    return true;
}
