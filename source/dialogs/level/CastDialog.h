#pragma once

#include "source/game/dialogs/MorDialog.h"

/// Presents the game's characters. All that it shows comes from its description.
class CastDialog : public MorDialog
{
};
