#pragma once

#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"

/// In game units; zero without a window.
inline QV::PointF GetWindowSize()
{
    const QV::iGameWindow* window = QV::GetServices().window;
    return window ? QV::PointF(window->GetUnitWidth(), window->GetUnitHeight()) : QV::PointF();
}
