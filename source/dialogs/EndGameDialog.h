#pragma once

#include "source/game/dialogs/MorDialog.h"

/// The words after the last day. The level goes on from its hook "onClose".
class EndGameDialog : public MorDialog
{
};
