#pragma once

#include "engine/ui/controls/Dialog.h"

/// What a click on one of the map's surprise boxes opens; the box is in its Lua field "fromSurpriseBox". Its script
/// hands out the reward with "addMoney"(currency, amount), and then calls "setSurpriseBoxState"(name), which saves.
///
/// The sample's dialogs are "surprise_box_closed", "surprise_box_available" and "surprise_box_spent".
class SurpriseBoxDialog : public QV::Dialog
{
public:
    static constexpr const char* CloseButtonImage = "button_close:map_scene";

    SurpriseBoxDialog();
    static void RegisterLuaClass(QV::LuaState* state);

    /// A button "close" without an image gets the standard one.
    void Setup(const QV::LuaVar& description) override;
    void SetSurpriseBoxState(const QV::utf8string& stateName);

    /// Then fades, and leaves the scene. It does nothing to a closed one. The command "close" calls it.
    void Close() override;
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;
};
