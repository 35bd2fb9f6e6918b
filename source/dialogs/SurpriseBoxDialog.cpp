#include "source/dialogs/SurpriseBoxDialog.h"

#include "engine/core/KeepAlive.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaClass.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;

namespace
{

/// As long as the game's other dialogs take to go.
constexpr int FadeOutMs = 150;

} // namespace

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
    // Its "onClose" hands out the reward, so it runs once.
    if (GetDialogState() == State::Closed)
        return;

    const auto self = KeepAlive(this);
    Dialog::Close();
    // It stays in the scene while it fades, and so keeps the rest of a double click on its button from the map.
    AnimTree::AddGroupToCurrentScene()
        ->Add(ModifierAlpha::CreateTo(this, 0, FadeOutMs))
        ->Add(ModifierFunction::Create(this, [this] { RemoveFromScene(); }));
}

bool SurpriseBoxDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    if (command != "close")
        return Dialog::HandleCommand(command, sender);

    Close();
    return true;
}
