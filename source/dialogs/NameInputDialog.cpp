#include "source/dialogs/NameInputDialog.h"

#include "engine/core/Services.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/ui/text/InputLabel.h"
#include "source/dialogs/SceneCommand.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;

void NameInputDialog::OnShow()
{
    MorDialog::OnShow();
    if (GameNode* button = FindChild("close"))
        button->SetVisible(GetCurrentMorPlayer() != nullptr);

    InputLabel* field = FindChild<InputLabel>("name");
    if (!field)
        return;
    field->GetLuaField("onReturn") = [weakSelf = WeakPtr<NameInputDialog>(this)] {
        if (const SmartPtr<NameInputDialog> self = weakSelf.Lock())
            self->Confirm();
    };
    field->GetLuaField("textChanged") = [weakSelf = WeakPtr<NameInputDialog>(this)] {
        if (const SmartPtr<NameInputDialog> self = weakSelf.Lock())
            self->ShowProblem("");
    };
    field->SetFocused(true);
}

bool NameInputDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    if (command != "ok")
        return MorDialog::HandleCommand(command, sender);

    Confirm();
    return true;
}

void NameInputDialog::Confirm()
{
    InputLabel* field = FindChild<InputLabel>("name");
    const PlayerManager* players = GetServices().playerManager;
    if (!field || !players)
        return;

    utf8string entered = field->GetText();
    entered.Trim();
    if (entered.empty() || players->HasPlayer(entered))
    {
        ShowProblem(entered.empty() ? "NAME_MISSING" : "NAME_TAKEN");
        field->SetFocused(true);
        return;
    }

    acceptedName = entered;
    Close();
}

void NameInputDialog::ShowProblem(const utf8string& textId)
{
    Label* problem = FindChild<Label>("problem");
    if (problem && textId.empty())
        problem->SetText("");
    else if (problem)
        problem->SetTextId(textId);
}

void NameInputDialog::FinishClosing()
{
    MorDialog::FinishClosing();
    if (acceptedName.empty())
        return;

    StartNewProfile(acceptedName);
    SendCommandToScene("new_player", *this);
}
