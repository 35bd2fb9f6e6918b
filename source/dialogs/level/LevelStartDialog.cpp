#include "source/dialogs/level/LevelStartDialog.h"

#include "engine/script/LuaClass.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/dialogs/SceneCommand.h"
#include "source/game/level/CurrentShift.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;

namespace
{

LuaVar DescribeCurrentShift(const LevelStartDialog& dialog)
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player)
        return {};

    const int episode = player->GetEpisode();
    const int shift = player->GetLevelIndex();
    const ShiftStatistics& statistics = player->GetShiftStatistics(episode, shift);
    LuaVar table = dialog.GetLuaTable().NewTable();
    table["episode"] = episode;
    table["shift"] = shift;
    table["day"] = GetEpisodesConfig().GetShiftNumber(episode, shift);
    table["isChallengeShift"] = IsPlayerOnChallengeShift(player);
    table["hasChallenge"] = GetEpisodesConfig().HasChallenge(episode, shift);
    table["challengeCompleted"] = statistics.challengeCompleted;
    table["stars"] = std::max(0, statistics.GetCompletionLevel());
    table["bestScore"] = std::max(0, statistics.bestScore);
    return table;
}

} // namespace

LevelStartDialog::LevelStartDialog()
{
    SetLuaClass("LevelStartDialog");
    SetModal(false);
    doDarkenBackground = false;
    // The map looks for it by name, and may open the next day's as soon as it has closed this one.
    doHideAnimation = false;
}

void LevelStartDialog::RegisterLuaClass(LuaState* state)
{
    LuaClass<LevelStartDialog, MorDialog>(state, "LevelStartDialog").Getter("shiftInfo", &DescribeCurrentShift);
}

void LevelStartDialog::Start()
{
    SendCommandToScene("start_game", *this);
}

bool LevelStartDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    if (command != "start")
        return MorDialog::HandleCommand(command, sender);

    Start();
    return true;
}
