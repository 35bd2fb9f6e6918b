#include "source/dialogs/EpisodeDialog.h"

bool EpisodeDialog::OnMouseLeftDown(const QV::MouseMessageData& /*mouse*/)
{
    // The second press of the double click that started the day must not close it unread.
    if (IsChildrenInputActive())
        Close();
    return true;
}
