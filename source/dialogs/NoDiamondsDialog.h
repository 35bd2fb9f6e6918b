#pragma once

#include "source/game/dialogs/MorDialog.h"

/// Tells the player how diamonds are earned.
class NoDiamondsDialog : public MorDialog
{
};
