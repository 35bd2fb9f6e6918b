#pragma once

#include "source/game/dialogs/MorDialog.h"

/// The words after the last day. The level goes on from its hook "onClose"; its button "share" posts the news.
class EndGameDialog : public MorDialog
{
public:
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;

protected:
    void OnShow() override;
};
