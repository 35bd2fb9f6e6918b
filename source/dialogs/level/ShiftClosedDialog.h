#pragma once

#include "source/game/dialogs/MorDialog.h"

/// The sign that the day's time is up. It takes no input, and leaves by itself after its "duration" in ms. While the
/// menu is open, it stands aside and waits.
class ShiftClosedDialog : public MorDialog
{
public:
    ShiftClosedDialog();

    void Setup(const QV::LuaVar& description) override;
    void Tick(int ms) override;
    bool OnMouseLeftDown(const QV::MouseMessageData& /*mouse*/) override { return false; }

protected:
    void OnShow() override;

private:
    int timeLeftMs = 2000;
};
