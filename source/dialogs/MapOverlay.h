#pragma once

#include "source/dialogs/MenuDialog.h"

/// The menu on the map. The map adds it with alpha 0 and its input off, and hears "close_overlay" when it has closed.
class MapOverlay : public MenuDialog
{
public:
    /// Its node's name; its description is "map_overlay".
    static constexpr const char* Name = "MapOverlay";

    MapOverlay();
    static void RegisterLuaClass(QV::LuaState* state);

    void Show() override;
    /// Fades it in, and then turns its input on.
    void PlayShowTransition();

protected:
    void FinishClosing() override;
};
