#include "source/scenes/decoration/MetagameScene.h"

#include "engine/scene/AnimTree.h"
#include "engine/ui/controls/Button.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/decoration/ChoiceStatus.h"
#include "source/scenes/decoration/DecorationParts.h"

using namespace QV;

const MetagameProductInfo* MetagameScene::GetCurrentProduct() const
{
    const MetagameObjectInfo* object = GetCurrentObject();
    return object ? object->GetProduct(currentProductIndex) : nullptr;
}

void MetagameScene::OnSlotClicked(const utf8string& objectName)
{
    // The strip can still be hit while it slides away.
    const MetagameObjectInfo* object = catalog.Find(objectName);
    if (!object || GetCurrentObject())
        return;

    SetApplyButtonActive(false);
    CloseHint();
    currentObject = objectName;
    BuildProductSelector();
    ShowChoice(object->GetCurrentChoice());
    MoveSlotPanel(eDirection::Out);
    SetBackButtonShown(false);
    MarkDecorationSeen(objectName);
}

void MetagameScene::ShowChoice(const MetagameObjectInfo::Choice& choice)
{
    currentProductIndex = choice.productIndex;
    currentColor = choice.color;
    UpdateProductSelector();
    BuildColorSelector();
    HighlightColor();
    GetCurrentObject()->ChangeItem(currentColor, *GetAnimationGroup());
}

void MetagameScene::OnProductClicked(int productIndex)
{
    if (!IsChoosing())
        return;

    CloseHint();
    AnimTree::CancelAnimation(currentColor);
    AnimateColorSelector(eDirection::Out, productIndex);
}

void MetagameScene::SwitchProduct(int productIndex)
{
    if (const SmartPtr<Sprite> selector = std::exchange(colorSelector, nullptr).Lock())
        selector->SetObsolete(true);

    if (const MetagameProductInfo* product = IsChoosing() ? GetCurrentObject()->GetProduct(productIndex) : nullptr)
    {
        ShowChoice({productIndex, product->GetProductColor()});
        AnimateColorSelector(eDirection::In, NoProduct);
    }
}

void MetagameScene::OnColorClicked(const utf8string& color)
{
    if (!IsChoosing())
        return;

    AnimTree::CancelAnimation(std::exchange(currentColor, color));
    ShowColorIcon(FindProductButton(GetCurrentProduct()), color);
    HighlightColor();
    GetCurrentObject()->ChangeItem(color, *GetAnimationGroup());
    UpdateCurrentSlotIcon();
}

void MetagameScene::OnOkClicked()
{
    // Only the back key reaches it while the product panel is still on its way, and that must never buy.
    const Button* button = okButton.Get();
    const MetagameProductInfo* product = GetCurrentProduct();
    if (!IsChoosing() || !product || currentColor.empty() || !button || !button->IsSelfInputActive())
        return;

    const bool isNew = !IsChoiceBought(product->productName);
    if (isNew && !Buy(*product))
        return;
    GetCurrentObject()->ApplyChoice(*product, currentColor);
    SavePlayers();

    // The end of the reaction brings the slots and the way back again.
    TaskSystem* tasks = GetCurrentTaskSystem();
    const bool reacts = isNew && !product->reaction.empty() && tasks && tasks->CreateAnimation(product->reaction);
    if (reacts)
        SetBackButtonActive(false);
    CloseSelection(!reacts);
}

bool MetagameScene::Buy(const MetagameProductInfo& product)
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player || player->GetMoney(MorPlayer::ChallengeTokens) < product.price)
    {
        AddDialog(CreateDialog("no_diamonds"));
        return false;
    }

    player->SpendMoney(MorPlayer::ChallengeTokens, product.price);
    SetChoiceStatus(product.productName, ChoiceStatus::Bought);
    for (const utf8string& color : product.colors)
        SetChoiceStatus(color, ChoiceStatus::Bought);
    UpdateHud();
    return true;
}

void MetagameScene::OnCloseClicked()
{
    if (IsChoosing())
        CloseSelection(true);
}

void MetagameScene::CloseSelection(bool thenSlotPanel)
{
    isSelectionClosing = true;
    AnimTree::CancelAnimation(currentColor);
    GetCurrentObject()->UpdateObjectAppearance();
    AnimateColorSelector(eDirection::Out, NoProduct);
    MoveProductPanel(eDirection::Out, thenSlotPanel);
    SetBackButtonShown(true);
}

void MetagameScene::ClearSelection()
{
    const MetagameObjectInfo* object = GetCurrentObject();
    if (!object)
        return;

    CloseHint();
    for (const MetagameProductInfo& product : object->GetProducts())
    {
        if (Button* button = FindProductButton(&product))
            button->SetObsolete(true);
    }

    currentObject.Clear();
    currentProductIndex = NoProduct;
    currentColor.Clear();
    isSelectionClosing = false;
    RefreshSlots();
    SetPartVisible(closeButton.Get(), false);
    SetPartVisible(okButton.Get(), false);
}
