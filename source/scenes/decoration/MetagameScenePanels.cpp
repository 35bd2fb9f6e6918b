#include "source/scenes/decoration/MetagameScene.h"

#include "engine/scene/Modifiers.h"
#include "engine/script/LuaState.h"
#include "engine/ui/controls/Button.h"
#include "source/game/level/WindowSize.h"
#include "source/scenes/decoration/DecorationParts.h"

using namespace QV;

namespace
{

constexpr int BackFadeInMs = 250;
constexpr int BackFadeOutMs = 500;

/// Of every movement, and of the pause after it.
int GetFadeMs()
{
    return GetLuaGlobal("dialogFadeTime").ToInt();
}

} // namespace

ModifierPtr MetagameScene::SlidePanel(GameNode* panel, eDirection direction)
{
    ModifierPtr chain = AnimTree::AddGroupToScene(this);
    if (panel)
    {
        const float inView = GetWindowSize().y;
        const float outOfView = inView + static_cast<float>(panel->GetLuaTable().GetField("height").AsNumber());
        chain = chain->Add(direction == eDirection::In
                               ? ModifierLocationLine::CreateVertical(panel, outOfView, inView, GetFadeMs())
                               : ModifierLocationLine::CreateVertical(panel, inView, outOfView, GetFadeMs()));
    }
    return chain->Add(ModifierDelay::Create(GetFadeMs()));
}

void MetagameScene::MoveSlotPanel(eDirection direction)
{
    const ModifierPtr pause = SlidePanel(slotPanel.Get(), direction);
    if (direction == eDirection::Out)
        pause->Add(ModifierFunction::CreateBound(this, &MetagameScene::MoveProductPanel, eDirection::In, false));
}

void MetagameScene::MoveProductPanel(eDirection direction, bool thenSlotPanel)
{
    ModifierPtr chain = SlidePanel(productPanel.Get(), direction);
    if (direction == eDirection::In)
    {
        SetPartVisible(okButton.Get(), true);
        SetPartVisible(closeButton.Get(), true);
        chain->Add(ModifierFunction::CreateBound(this, &MetagameScene::AnimateColorSelector, eDirection::In, NoProduct))
            ->Add(ModifierFunction::CreateBound(this, &MetagameScene::SetApplyButtonActive, true));
        return;
    }

    if (thenSlotPanel)
        chain = chain->Add(ModifierFunction::CreateBound(this, &MetagameScene::MoveSlotPanel, eDirection::In));
    chain->Add(ModifierFunction::CreateBound(this, &MetagameScene::ClearSelection));
}

void MetagameScene::AnimateColorSelector(eDirection direction, int productIndex)
{
    const bool opens = direction == eDirection::In;
    const MetagameProductInfo* product = GetCurrentProduct();
    if (!product || product->colors.size() < 2)
        return opens ? ShowConfirmHint() : SwitchProduct(productIndex);

    ModifierPtr chain = AnimTree::AddGroupToScene(this);
    if (!colorSelector.IsExpired())
        chain = chain->Add(ModifierScale::CreateTo(colorSelector, opens ? 1 : 0, GetFadeMs()));
    chain->Add(ModifierDelay::Create(GetFadeMs()))
        ->Add(opens ? ModifierFunction::CreateBound(this, &MetagameScene::ShowColorHint)
                    : ModifierFunction::CreateBound(this, &MetagameScene::SwitchProduct, productIndex));
}

void MetagameScene::SetApplyButtonActive(bool active)
{
    if (Button* button = okButton.Get())
        button->SetInputActive(active);
}

void MetagameScene::SetBackButtonActive(bool active)
{
    if (Button* button = backButton.Get())
        button->SetInputActive(active);
}

void MetagameScene::SetBackButtonShown(bool shown)
{
    if (Button* button = backButton.Get())
    {
        AnimTree::AddGroupToScene(this)->Add(
            ModifierAlpha::CreateTo(button, shown ? 1 : 0, shown ? BackFadeInMs : BackFadeOutMs));
    }
}
