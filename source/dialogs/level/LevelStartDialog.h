#pragma once

#include "source/game/dialogs/MorDialog.h"

/// Presents the profile's current shift on the map, which keeps the clicked day in its Lua field "source". The map
/// still takes input beside it. Its buttons are "start" and "close"; its script reads the shift from "shiftInfo".
class LevelStartDialog : public MorDialog
{
public:
    static constexpr const char* Name = "levelStart";

    LevelStartDialog();
    static void RegisterLuaClass(QV::LuaState* state);

    /// Sends "start_game" to the current scene.
    void Start();
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;
};
