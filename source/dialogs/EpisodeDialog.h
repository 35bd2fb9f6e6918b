#pragma once

#include "source/game/dialogs/MorDialog.h"

/// The title of an episode. A click anywhere closes it.
class EpisodeDialog : public MorDialog
{
public:
    bool OnMouseLeftDown(const QV::MouseMessageData& mouse) override;
};
