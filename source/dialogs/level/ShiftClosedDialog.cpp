#include "source/dialogs/level/ShiftClosedDialog.h"

#include "source/cm/world/NodeSound.h"

ShiftClosedDialog::ShiftClosedDialog()
{
    SetModal(false);
    doDarkenBackground = false;
    playShowHideSound = false;
}

void ShiftClosedDialog::Setup(const QV::LuaVar& description)
{
    MorDialog::Setup(description);
    description.Read("duration", timeLeftMs);
}

void ShiftClosedDialog::OnShow()
{
    MorDialog::OnShow();
    PlaySample("shift_closed:sound");
}

void ShiftClosedDialog::Tick(int ms)
{
    MorDialog::Tick(ms);
    timeLeftMs = std::max(0, timeLeftMs - ms);
    if (timeLeftMs == 0)
        Close();
}
