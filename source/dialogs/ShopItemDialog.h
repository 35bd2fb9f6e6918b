#pragma once

#include "source/game/dialogs/MorDialog.h"

/// Offers the upgrade of its Lua fields "upgradeGroup" and "price". Its script reads "bought" and "affordable".
///
/// The sample's layout shows the texts "UPGRADE_<group>" and "UPGRADE_<group>_DESC", and the image of the scene's item.
class ShopItemDialog : public MorDialog
{
public:
    static constexpr const char* Name = "shop_item";

    ShopItemDialog();
    static void RegisterLuaClass(QV::LuaState* state);

    bool IsBought() const;
    bool IsAffordable() const;
    /// The command "buy". Unless the upgrade is bought or too dear: pays, marks it bought, sends "buy" to the scene,
    /// which closes the dialog, and saves.
    void Buy();
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;
};
