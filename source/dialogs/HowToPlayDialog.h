#pragma once

#include "source/game/dialogs/MorDialog.h"

/// The instructions. Their pages come from its description.
class HowToPlayDialog : public MorDialog
{
};
