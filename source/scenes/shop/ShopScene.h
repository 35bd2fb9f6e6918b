#pragma once

#include "source/scenes/MorScene.h"

#include <vector>

/// The room in which coins buy upgrades. It shows the shop that the profile's shopEpisode names, and "back" or "map"
/// leads to the profile's returnScene. The dialog "shop_item" takes the money, and then sends "buy".
///
/// An item is a sprite N behind the room's "background" for which there is a sprite "N_tag". Its "baseAnimation" is
/// its upgrade group, by which "shopDesc" prices it and the scene's Lua table lists it. For the room's scripts an item
/// has the fields "upgradeGroup", "price", "label", "check", "_tag", "highlight" and "mouse_is_over".
class ShopScene : public MorScene
{
public:
    ShopScene();
    ~ShopScene() override;

    static void RegisterLuaClass(QV::LuaState* state);

    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;
    /// Schedules the room's next animation.
    void OnEndStoryTaskStart(const QV::utf8string& taskName) override;
    bool OnMouseMove(const QV::MouseMessageData& mouse) override;
    bool OnMouseLeftDown(const QV::MouseMessageData& mouse) override;

protected:
    void OnShow() override;

private:
    /// The item that the introduction has the player click.
    static constexpr const char* IntroItemName = "1_6";

    void CollectShopAnimations(int roomNumber);
    void PlayRandomShopAnimation();
    void UpdateHud();
    void EnableBackButton(bool enabled);
    void Leave();

    // Items and buying
    void DiscoverItems(const QV::LuaVar& upgrades);
    void AddItem(QV::Sprite& item, QV::Sprite& tag, const QV::LuaVar& upgrades);
    void RefreshTags(const QV::Sprite* skipped = nullptr);
    bool AcceptsClick(const QV::Sprite& node, const QV::PointF& point) const;
    void OpenItemDialog(const QV::Sprite& clicked);
    void ShowPurchase(QV::Dialog& dialog);
    QV::ModifierPtr FlyCoinTo(QV::Sprite& tag);

    // The first visits
    void ShowIntroHints();
    void ShowFirstIntroHint();
    void ShowSecondIntroHint(QV::Sprite& item);

    std::vector<QV::utf8string> shopAnimations;
    std::vector<QV::SmartPtr<QV::Sprite>> items;
    /// In the order of the items.
    std::vector<QV::SmartPtr<QV::Sprite>> tags;
    QV::utf8string savedLevelFile;
    /// Only the introduction's item can be clicked.
    bool introMode = false;
};
