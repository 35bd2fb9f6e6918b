#pragma once

#include "source/game/dialogs/MorDialog.h"

/// The menu, during a shift and on the map. Its buttons are "close", "map", "try_again", "howtoplay", "settings",
/// "facebook", "players", "credits" and "quit"; a description may leave any of them out.
class MenuDialog : public MorDialog
{
public:
    static constexpr const char* Name = "main_menu";

    MenuDialog();

    static void RegisterLuaClass(QV::LuaState* state);

    /// Hides the buttons that make no sense in the current scene. Call it before the dialog is shown.
    void SetupButtons();

    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;

protected:
    /// Closes the challenge bar, which the scene slid open with the menu.
    void OnClosed() override;
};
