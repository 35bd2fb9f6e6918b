#pragma once

#include "source/game/dialogs/MorDialog.h"

/// A notice for the time that something takes to load; whoever opens it closes it.
class LoadingDialog : public MorDialog
{
};
