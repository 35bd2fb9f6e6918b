#include "source/dialogs/SurpriseBoxDialog.h"

#include "engine/core/KeepAlive.h"
#include "engine/script/LuaClass.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;

SurpriseBoxDialog::SurpriseBoxDialog()
{
    SetLuaClass("SurpriseBoxDialog");
}

void SurpriseBoxDialog::RegisterLuaClass(LuaState* state)
{
    LuaClass<SurpriseBoxDialog, Dialog>(state, "SurpriseBoxDialog")
        .Method("setSurpriseBoxState", &SurpriseBoxDialog::SetSurpriseBoxState)
        .Method("addMoney", [](SurpriseBoxDialog&, const utf8string& currency, int amount) {
            if (MorPlayer* player = GetCurrentMorPlayer())
                player->AddMoney(currency, amount);
        });
}

void SurpriseBoxDialog::Setup(const LuaVar& description)
{
    Dialog::Setup(description);
    if (Sprite* button = GetComponents()->FindChild<Sprite>("close"); button && !button->GetImage())
        button->SetImageById(CloseButtonImage);
}

void SurpriseBoxDialog::SetSurpriseBoxState(const utf8string& stateName)
{
    // The box's class belongs to the scenes, which lie above the dialogs.
    GetLuaTable().GetField("fromSurpriseBox").SetField("state", stateName);
}

void SurpriseBoxDialog::Close()
{
    const auto self = KeepAlive(this);
    Dialog::Close();
    RemoveFromScene();
}

bool SurpriseBoxDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    if (command != "close")
        return Dialog::HandleCommand(command, sender);

    Close();
    return true;
}
