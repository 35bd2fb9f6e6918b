#include "source/dialogs/YesNoDialog.h"

#include "engine/core/Log.h"
#include "engine/core/WeakPtr.h"
#include "engine/framework/Scene.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"

using namespace QV;

YesNoDialog::YesNoDialog()
{
    SetLuaClass("YesNoDialog");
}

void YesNoDialog::RegisterLuaClass(LuaState* state)
{
    LuaClass<YesNoDialog, MorDialog>(state, "YesNoDialog");
}

YesNoDialog* YesNoDialog::Create(const utf8string& name, const utf8string& messageId, const utf8string& headerId,
                                 const utf8string& dialogType, Scene& scene)
{
    scene.RemoveDialog(scene.GetDialog(name).Get());

    Dialog* created = scene.CreateDialog(dialogType);
    auto* dialog = dynamic_cast<YesNoDialog*>(created);
    if (!dialog)
    {
        QV_LOG_ERROR("There is no yes-no dialog '%s'.", dialogType.c_str());
        scene.RemoveDialog(created);
        return nullptr;
    }

    dialog->SetName(name);
    if (Label* message = dialog->FindChild<Label>("message"))
        message->SetTextId(messageId);
    if (Label* header = dialog->FindChild<Label>("header"))
        header->SetTextId(headerId.empty() ? messageId + "_HEADER" : headerId);
    dialog->ShowPart("third", false);
    dialog->ShowPart("warning", false);
    return dialog;
}

YesNoDialog* YesNoDialog::CreateConfirmation(const utf8string& textId, const utf8string& headerId, Scene& scene,
                                             bool thirdButton)
{
    YesNoDialog* dialog = Create(textId, textId, headerId, StandardType, scene);
    if (dialog)
        dialog->ShowPart("third", thirdButton);
    return dialog;
}

YesNoDialog* YesNoDialog::CreateMessageBox(const utf8string& name, const utf8string& messageId,
                                           const utf8string& headerId, const utf8string& dialogType, Scene& scene,
                                           bool warning)
{
    YesNoDialog* dialog = Create(name, messageId, headerId, dialogType, scene);
    if (!dialog)
        return nullptr;

    dialog->ShowPart("warning", warning);
    dialog->ShowPart("no", false);
    if (Button* yes = dialog->FindChild<Button>("yes"); yes && yes->GetLabel())
    {
        yes->SetX(0);
        yes->GetLabel()->SetTextId("BUTTON_OK");
    }
    return dialog;
}

YesNoDialog* YesNoDialog::CreateStandardMessageBox(const utf8string& messageId, const utf8string& headerId,
                                                   Scene& scene, bool warning)
{
    return CreateMessageBox(messageId, messageId, headerId, StandardType, scene, warning);
}

void YesNoDialog::SetHandler(const char* buttonName, const LuaVar& handler)
{
    Button* button = FindChild<Button>(buttonName);
    if (!button)
        return;

    // Kept in the table, not in the closure, so that a handler that mentions the dialog can be collected with it.
    button->GetLuaTable().SetField("handler", handler);
    button->GetOnClick() = [weakSelf = WeakPtr<YesNoDialog>(this)](const LuaVar& clicked) {
        const SmartPtr<YesNoDialog> self = weakSelf.Lock();
        clicked.CallMethod("handler");
        if (self)
            self->Close();
    };
}

void YesNoDialog::ShowPart(const char* name, bool shown)
{
    GameNode* part = FindChild(name);
    if (part)
        part->SetVisible(shown);
    if (auto* button = dynamic_cast<Button*>(part))
        button->SetEnabled(shown);
}

bool YesNoDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    const bool isAnswer = command == "yes" || command == "no" || command == "third";
    return MorDialog::HandleCommand(isAnswer ? "close" : command, sender);
}
