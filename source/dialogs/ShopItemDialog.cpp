#include "source/dialogs/ShopItemDialog.h"

#include "engine/script/LuaClass.h"
#include "source/dialogs/SceneCommand.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;

ShopItemDialog::ShopItemDialog()
{
    SetLuaClass("ShopItemDialog");
}

void ShopItemDialog::RegisterLuaClass(LuaState* state)
{
    LuaClass<ShopItemDialog, MorDialog>(state, "ShopItemDialog")
        .Getter("bought", &ShopItemDialog::IsBought)
        .Getter("affordable", &ShopItemDialog::IsAffordable);
}

bool ShopItemDialog::IsBought() const
{
    MorPlayer* player = GetCurrentMorPlayer();
    return player && player->HasUpgrade(GetLuaField("upgradeGroup").AsString());
}

bool ShopItemDialog::IsAffordable() const
{
    const MorPlayer* player = GetCurrentMorPlayer();
    return player && player->GetMoney() >= GetLuaField("price").ToInt();
}

void ShopItemDialog::Buy()
{
    if (IsBought() || !IsAffordable())
        return;

    MorPlayer& player = *GetCurrentMorPlayer();
    player.SpendMoney(MorPlayer::Coins, GetLuaField("price").ToInt());
    player.BuyUpgrade(GetLuaField("upgradeGroup").AsString());
    SendCommandToScene("buy", *this);
    SavePlayers();
}

bool ShopItemDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    if (command != "buy")
        return MorDialog::HandleCommand(command, sender);

    Buy();
    return true;
}
