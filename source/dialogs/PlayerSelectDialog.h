#pragma once

#include "source/game/dialogs/MorDialog.h"

/// Switches between the profiles. Its hook "showPlayers" gets them as {name, current}, at first and after a deletion,
/// and answers with "selectPlayer" and "deletePlayer". Its button "new_player" asks for a new one.
class PlayerSelectDialog : public MorDialog
{
public:
    PlayerSelectDialog();
    static void RegisterLuaClass(QV::LuaState* state);

    /// Closes the dialog; when that is another profile, the scene is sent "player_changed".
    void SelectPlayer(const QV::utf8string& playerName);
    /// Asks first. The current profile can't be deleted.
    void DeletePlayer(const QV::utf8string& playerName);
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;

protected:
    void OnShow() override;

private:
    void ShowPlayers();
};
