// The items of the shop, their price tags, and what follows a purchase.
#include "engine/core/Services.h"
#include "engine/core/messages/MessageData.h"
#include "engine/core/text/Format.h"
#include "engine/io/DataManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/ui/Label.h"
#include "engine/ui/modifiers/ModifierFrame.h"
#include "engine/ui/modifiers/ModifierNumberSpinner.h"
#include "source/dialogs/ShopItemDialog.h"
#include "source/dialogs/level/HintDialog.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/common/FindPart.h"
#include "source/scenes/common/SceneEffects.h"
#include "source/scenes/shop/ShopScene.h"

using namespace QV;

namespace
{

constexpr const char* TagSuffix = "_tag";
constexpr const char* CheckmarkName = "checkmark";
constexpr const char* PriceName = "price";
constexpr PointF TagCoinPosition{-53.3f, -15.2f};
constexpr PointF CheckmarkPosition{107.4f, 36.1f};
constexpr float TooExpensiveAlpha = 0.7f;

// The purchase
constexpr int PauseMs = 300;
constexpr int CountDownMs = 400;
constexpr int CoinFrameMs = 10;
constexpr int CoinFlightMs = 600;
constexpr int CoinScaleMs = 400;
constexpr float CoinArcHeight = 800;
constexpr float CoinStartScale = 0.5f;
constexpr float CoinPeakScale = 2.5f;
constexpr float GlitterScale = 2;
constexpr int CheckMs = 800;

int GetCoins()
{
    const MorPlayer* player = GetCurrentMorPlayer();
    return player ? player->GetMoney(MorPlayer::Coins) : 0;
}

bool IsBought(const LuaVar& group)
{
    Player* player = GetCurrentPlayer();
    return player && group && player->HasUpgrade(group.AsString());
}

Sprite& AddImage(GameNode& parent, const char* name, const char* imageId, PointF position)
{
    const auto sprite = MakeSmart<Sprite>(position.x, position.y);
    sprite->SetName(name);
    sprite->SetImageById(imageId);
    parent.AddChildShared(sprite);
    return *sprite;
}

LuaVar FindUpgrade(const LuaVar& upgrades, const LuaVar& group)
{
    for (const auto& [key, upgrade] : upgrades)
    {
        if (upgrade.GetField("upgradeGroup") == group)
            return upgrade;
    }
    return {};
}

void AddPrice(Sprite& item, Sprite& tag, int price)
{
    item.GetLuaField("price") = price;
    tag.GetLuaField("price") = price;

    const SmartPtr<Label> label = GetServices().dataManager->CreateFromBlueprint<Label>("shop_tag_label");
    if (!label)
        return;
    label->SetName(PriceName);
    label->SetText(FormatGroupedNumber(price));
    item.GetLuaField("label") = label;
    tag.AddChildShared(label);
}

/// The room's scripts fade it in.
void AddHighlight(Sprite& item)
{
    const auto highlight = MakeSmart<Sprite>(item);
    highlight->SetLuaClass("Sprite");
    highlight->SetName("highlight_" + item.GetName());
    highlight->SetLocation(0, 0);
    highlight->SetAlpha(0);
    highlight->SetBlendMode(BlendMode::Additive);
    item.AddChildShared(highlight);
    item.GetLuaField("highlight") = highlight;
}

void RefreshTag(Sprite& tag)
{
    const bool bought = IsBought(tag.GetLuaField("upgradeGroup"));
    if (bought)
        tag.RemoveChildNamed(PriceName);
    if (GameNode* checkmark = tag.FindChild(CheckmarkName))
        checkmark->SetVisible(bought);
    tag.SetAlpha(!bought && GetCoins() < tag.GetLuaField("price").ToInt() ? TooExpensiveAlpha : 1);
}

/// After `previous`, the check mark takes the price's place.
void CheckOff(const ModifierPtr& previous, Sprite& tag)
{
    previous->Add(CreateParticleBurst(tag, "flashing", {}, GlitterScale))
        ->Also(CreateModifierSound("buy_an_upgrade:sound"));

    if (Sprite* checkmark = tag.FindChild<Sprite>(CheckmarkName))
    {
        checkmark->SetVisible(true);
        checkmark->SetScale(0.0f);
        previous->Add(ModifierScale::CreateTo(checkmark, 1, CheckMs, false, Easing::Overshoot));
    }
    if (Label* price = tag.FindChild<Label>(PriceName))
    {
        previous->Add(ModifierScale::CreateTo(price, 0, CheckMs, false, Easing::BounceBack))
            ->Add(ModifierObsolete::Create(price));
    }
}

} // namespace

void ShopScene::DiscoverItems(const LuaVar& upgrades)
{
    const GameNode* background = FindPart(level.Get(), "background");
    if (!background)
        return;

    const auto next = [](const GameNode* node) { return dynamic_cast<Sprite*>(node->GetSibling()); };
    for (Sprite* sprite = next(background); sprite; sprite = next(sprite))
    {
        if (sprite->GetName().EndsWith(TagSuffix))
            continue;
        if (Sprite* tag = level->FindChild<Sprite>(sprite->GetName() + TagSuffix))
            AddItem(*sprite, *tag, upgrades);
    }
}

void ShopScene::AddItem(Sprite& item, Sprite& tag, const LuaVar& upgrades)
{
    const LuaVar group = item.GetLuaField("baseAnimation");
    if (group.AsString().empty() || !group)
        return;

    items.emplace_back(&item);
    tags.emplace_back(&tag);
    GetLuaTable().SetValue(group, item.GetLuaTable());

    AddImage(tag, "tag_coin", "icon_coin:ui", TagCoinPosition);
    Sprite& checkmark = AddImage(tag, CheckmarkName, "checkbox_full:ui", CheckmarkPosition);
    checkmark.SetAnchorType(Anchor::Center);
    tag.GetLuaField("upgradeGroup") = group;
    item.GetLuaField("upgradeGroup") = group;
    item.GetLuaField("check") = &checkmark;
    item.GetLuaField("_tag") = &tag;

    if (const LuaVar upgrade = FindUpgrade(upgrades, group); upgrade && !IsBought(group))
        AddPrice(item, tag, upgrade.GetField("price").ToInt());
    AddHighlight(item);
}

void ShopScene::RefreshTags(const Sprite* skipped)
{
    for (const SmartPtr<Sprite>& tag : tags)
    {
        if (tag != skipped)
            RefreshTag(*tag);
    }
}

bool ShopScene::OnMouseMove(const MouseMessageData& mouse)
{
    for (const SmartPtr<Sprite>& item : items)
        item->GetLuaField("mouse_is_over") = item->CallHook("isInsideItem", mouse.x, mouse.y).ToBool();
    return MorScene::OnMouseMove(mouse);
}

bool ShopScene::AcceptsClick(const Sprite& node, const PointF& point) const
{
    return node.IsInside(point.x, point.y) && (!introMode || node.GetName() == IntroItemName);
}

bool ShopScene::OnMouseLeftDown(const MouseMessageData& mouse)
{
    for (const auto* candidates : {&tags, &items})
    {
        const auto hit =
            std::ranges::find_if(*candidates, [&](const auto& node) { return AcceptsClick(*node, mouse); });
        if (hit != candidates->end())
        {
            OpenItemDialog(**hit);
            break;
        }
    }
    return false;
}

void ShopScene::OpenItemDialog(const Sprite& clicked)
{
    if (const SmartPtr<Dialog> hint = GetDialog(HintDialog::Name))
        hint->Close();

    if (const SmartPtr<Dialog> dialog = CreateDialog(ShopItemDialog::Name))
    {
        for (const char* field : {"upgradeGroup", "price"})
            dialog->GetLuaField(field) = clicked.GetLuaTable().GetField(field);
        AddDialog(dialog);
    }
    introMode = false;
    EnableBackButton(true);
}

void ShopScene::ShowPurchase(Dialog& dialog)
{
    const Sprite* item = GetLuaTable().GetValue(dialog.GetLuaField("upgradeGroup")).ToObject<Sprite>();
    const SmartPtr<Sprite> tag = item ? FindPart<Sprite>(level.Get(), item->GetName() + TagSuffix) : nullptr;
    if (!tag)
        return;

    dialog.Close();
    RefreshTags(tag.Get());
    CheckOff(FlyCoinTo(*tag), *tag);
}

/// The counter runs down, and a coin flies from it to the tag. Returns the step with which it has arrived.
ModifierPtr ShopScene::FlyCoinTo(Sprite& tag)
{
    const ModifierPtr pause = GetAnimationGroup()->Add(ModifierDelay::Create(PauseMs));
    const GameNode* counter = FindChild("hud_coins");
    Label* amount = FindPart<Label>(counter, "label");
    const GameNode* icon = FindPart(counter, "icon");
    if (!amount || !icon)
        return pause;

    Sprite& coin = AddImage(*icon->GetParent(), "flying_coin", "rotating_coin:ui", icon->GetLocation());
    coin.SetVisible(false);
    coin.SetScale(CoinStartScale);
    coin.SetAnchorType(Anchor::Center);
    BecomeChildOf(GetComponents(), &coin);

    pause->Add(ModifierFrame::Create(coin, CoinFrameMs, ModifierFrame::Forever));
    return pause->Add(CreateNumberSpinner(amount, StringToInt(amount->GetText()), GetCoins(), CountDownMs))
        ->Add(ModifierVisible::Create(coin, ModifierVisible::Show))
        ->Add(CreateArcFollow(coin, CoinArcHeight, tag, CoinFlightMs, Easing::EaseInOut))
        ->Also(ModifierScale::CreateTo(coin, CoinPeakScale, CoinScaleMs, false, Easing::EaseInOut))
        ->Add(ModifierScale::CreateTo(coin, 1, CoinScaleMs, false, Easing::EaseInOut))
        ->AddChained(ModifierObsolete::Create(coin));
}
