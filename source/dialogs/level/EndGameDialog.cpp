#include "source/dialogs/level/EndGameDialog.h"

#include "engine/script/Configuration.h"
#include "source/dialogs/Sharing.h"

void EndGameDialog::OnShow()
{
    MorDialog::OnShow();
    if (QV::GameNode* button = FindChild("share"))
        button->SetVisible(QV::IsFacebookEnabled());
}

bool EndGameDialog::HandleCommand(const QV::utf8string& command, QV::BaseObject* sender)
{
    if (command != "share")
        return MorDialog::HandleCommand(command, sender);
    SharePost("share_end_game");
    return true;
}
