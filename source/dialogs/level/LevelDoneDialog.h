#pragma once

#include "source/game/dialogs/MorDialog.h"
#include "source/game/dialogs/iLevelDoneDialog.h"

/// The result of a shift, which its script finds in the field "result". Closing it, as the command "continue" does,
/// lets the game go on; "try_again" starts the shift anew, and "share" posts the episode, the shift and the score.
/// It also counts a completed daily challenge.
class LevelDoneDialog : public MorDialog, public iLevelDoneDialog
{
public:
    void SetResult(std::shared_ptr<EndLevelInfo> newResult, bool newGoToMap) override;
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;

protected:
    void OnShow() override;
    void FinishClosing() override;

private:
    std::shared_ptr<EndLevelInfo> result;
    bool goToMap = false;
};
