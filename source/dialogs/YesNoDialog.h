#pragma once

#include "source/game/dialogs/MorDialog.h"

namespace QV
{
class Button;
class Scene;
} // namespace QV

/// A question or a notice. Its description has the labels "header" and "message", the buttons "yes" and "no", and may
/// have a button "third" and a sprite "warning". Every button closes it, after running its handler.
///
/// The functions that create one list it in the scene, in place of a dialog of the same name, and leave showing it to
/// the caller. They give null when the dialog data is missing. An empty header id means the message id + "_HEADER".
class YesNoDialog : public MorDialog
{
public:
    static constexpr const char* StandardType = "yes_no";

    YesNoDialog();

    static void RegisterLuaClass(QV::LuaState* state);

    /// Named after its text id.
    static YesNoDialog* CreateConfirmation(const QV::utf8string& textId, const QV::utf8string& headerId,
                                           QV::Scene& scene, bool thirdButton = false);
    /// With only an OK button.
    static YesNoDialog* CreateMessageBox(const QV::utf8string& name, const QV::utf8string& messageId,
                                         const QV::utf8string& headerId, const QV::utf8string& dialogType,
                                         QV::Scene& scene, bool warning);
    static YesNoDialog* CreateStandardMessageBox(const QV::utf8string& messageId, const QV::utf8string& headerId,
                                                 QV::Scene& scene, bool warning);

    /// Each takes a Lua callable, which is called with the button.
    void SetYesHandler(const QV::LuaVar& handler) { SetHandler("yes", handler); }
    void SetNoHandler(const QV::LuaVar& handler) { SetHandler("no", handler); }

    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;

private:
    static YesNoDialog* Create(const QV::utf8string& name, const QV::utf8string& messageId,
                               const QV::utf8string& headerId, const QV::utf8string& dialogType, QV::Scene& scene);
    void SetHandler(const char* buttonName, const QV::LuaVar& handler);
    void ShowPart(const char* name, bool shown);
};
