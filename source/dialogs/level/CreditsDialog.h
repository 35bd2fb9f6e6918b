#pragma once

#include "source/game/dialogs/MorDialog.h"
#include "source/game/dialogs/iCreditsDialog.h"

/// Who made the game. At the end of the game its Lua field "endOfGame" is true, and the level goes on from its hook
/// "onClose".
class CreditsDialog : public MorDialog, public iCreditsDialog
{
public:
    void SetEndOfGameMode() override { GetLuaField("endOfGame") = true; }
};
