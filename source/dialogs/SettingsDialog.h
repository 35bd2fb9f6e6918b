#pragma once

#include "source/game/dialogs/MorDialog.h"

/// The settings. Its controls work on the Lua properties "fullscreen", "usehints", "musicvolume" and "soundvolume";
/// a change takes effect and is saved at once.
class SettingsDialog : public MorDialog
{
public:
    SettingsDialog();
    static void RegisterLuaClass(QV::LuaState* state);
};
