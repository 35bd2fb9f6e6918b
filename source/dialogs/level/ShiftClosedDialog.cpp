#include "source/dialogs/level/ShiftClosedDialog.h"

#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "source/cm/world/NodeSound.h"
#include "source/dialogs/MenuDialog.h"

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
    // The menu opens beneath the other dialogs, where the sign would cover its first buttons. The sign waits meanwhile.
    const QV::Scene* scene = QV::GetCurrentScene();
    SetVisible(!scene || !scene->HasDialog(MenuDialog::Name));
    if (!IsVisible())
        return;

    timeLeftMs = std::max(0, timeLeftMs - ms);
    if (timeLeftMs == 0)
        Close();
}
