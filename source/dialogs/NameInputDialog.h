#pragma once

#include "source/game/dialogs/MorDialog.h"

/// Asks for a new profile's name in its field "name". The button "ok" and Return confirm it: the dialog closes, the new
/// profile becomes current and the scene is sent "new_player". Why a name is refused is shown in the label "problem"
/// until the name is changed. Its button "close" is hidden while there is no profile to go back to.
class NameInputDialog : public MorDialog
{
public:
    static constexpr const char* Name = "new_player";

    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;

protected:
    void OnShow() override;
    void FinishClosing() override;

private:
    void Confirm();
    /// An empty id clears it.
    void ShowProblem(const QV::utf8string& textId);

    /// Empty until a name is accepted.
    QV::utf8string acceptedName;
};
