#include "source/scenes/decoration/MetagameScene.h"

#include "engine/core/BindWeakly.h"
#include "engine/core/text/Format.h"
#include "engine/io/DataManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "source/scenes/decoration/ChoiceStatus.h"
#include "source/scenes/decoration/DecorationParts.h"
#include "source/utils/SwipeSpriteLight.h"

using namespace QV;

namespace
{

constexpr float LockedIconAlpha = 0.5f;
/// In units per frame.
constexpr float ArrowScrollSpeed = 75;

// `model` is the layout's "slotP", of whose parts the slots are copies.

void FillUnlockedSlot(GameNode* face, const GameNode& model, const utf8string& name)
{
    AddCopy(face, model.FindChild<Sprite>("slot_icon"), name);
    GameNode* plate = AddCopy(face, model.FindChild<BorderSprite>("slot_button_edit"), name);
    AddCopy(plate, model.FindChild<Sprite>("slot_button_edit_icon"), name);
    if (!IsDecorationSeen(name))
        AddCopy(AddCopy(face, model.FindChild<Sprite>("slot_new")), model.FindChild<Label>("slot_new_text"));
}

void FillLockedSlot(GameNode* face, const GameNode& model, const MetagameObjectInfo& object)
{
    const utf8string& name = object.GetName();
    AddCopy(face, model.FindChild<Sprite>("slot_bg"));
    if (Sprite* icon = AddCopy(face, model.FindChild<Sprite>("slot_icon"), name))
        icon->SetAlpha(LockedIconAlpha);
    AddCopy(face, model.FindChild<Sprite>("slot_lock"), name);

    GameNode* plate = AddCopy(face, model.FindChild<BorderSprite>("slot_button_level"), name);
    if (Label* label = AddCopy(plate, model.FindChild<Label>("slot_button_level_label")))
    {
        utf8string day = LookUpText("DAY_START_HEADER");
        day.Replace("%d", IntToString(object.GetUnlockDayNumber()));
        label->SetText(day);
    }
}

} // namespace

void MetagameScene::BuildSlots()
{
    slotStrip = FindChild<SwipeSpriteLight>("scroll");
    Button* model = FindChild<Button>("slotP");
    if (!model || slotStrip.IsExpired())
        return;

    for (const auto& [objectName, object] : catalog.GetObjects())
    {
        Button* slot = AddCopy(slotStrip.Get(), model, objectName);
        GameNode* face = AddCopy(slot, model->FindChild<Sprite>("slot"), objectName);
        if (object.IsObjectVisible())
        {
            FillUnlockedSlot(face, *model, objectName);
        }
        else
        {
            FillLockedSlot(face, *model, object);
            slot->SetEnabled(false);
        }

        // A swipe that starts on a slot must not click it.
        slot->SetFireOnDown(false);
        slot->GetOnClick() =
            BindWeakly(this, [clicked = objectName](MetagameScene* scene) { scene->OnSlotClicked(clicked); });
    }
    model->SetObsolete(true);
}

void MetagameScene::ConnectStrip()
{
    SwipeSpriteLight* strip = slotStrip.Get();
    if (!strip)
        return;

    const auto connectArrow = [this, strip](const char* arrowName, void (SwipeSpriteLight::*scroll)(float)) {
        Button* arrow = FindChild<Button>(arrowName);
        if (arrow)
        {
            arrow->SetFireOnDown(true);
            arrow->GetOnClick() =
                BindWeakly(strip, [scroll](SwipeSpriteLight* scrolled) { (scrolled->*scroll)(ArrowScrollSpeed); });
        }
        return arrow;
    };
    scrollLeftButton = connectArrow("scrollLeft", &SwipeSpriteLight::ScrollPrevious);
    scrollRightButton = connectArrow("scrollRight", &SwipeSpriteLight::ScrollNext);

    strip->SetStopCallback([update = BindWeakly(this, &MetagameScene::UpdateScrollArrows)](int, bool) { update(); });
    strip->JumpToStop(0);
}

void MetagameScene::UpdateScrollArrows()
{
    if (const SwipeSpriteLight* strip = slotStrip.Get())
    {
        SetPartVisible(scrollLeftButton.Get(), !strip->IsAtFirstStop());
        SetPartVisible(scrollRightButton.Get(), !strip->IsAtLastStop());
    }
}

Button* MetagameScene::FindSlot(int number) const
{
    return FindPart<Button>(slotStrip.Get(), "slotP_s" + IntToString(number));
}

void MetagameScene::LayoutSlots()
{
    const Button* first = FindSlot(1);
    Button* leftArrow = scrollLeftButton.Get();
    Button* rightArrow = scrollRightButton.Get();
    if (!first || !leftArrow || !rightArrow)
        return;

    const float slotWidth = first->GetScaledSize().x;
    const float pitch = slotWidth + static_cast<float>(slotSpacing);
    const float stripWidth = static_cast<float>(numVisibleSlots - 1) * pitch + slotWidth;
    slotStrip.Get()->SetWidth(stripWidth);
    leftArrow->SetX(-stripWidth / 2);
    rightArrow->SetX(stripWidth / 2);

    // By number, although the slots were added by name: "s10" stands after "s9".
    float slotX = leftArrow->GetRight() + slotWidth / 2;
    for (int number = 1; number <= std::ssize(catalog.GetObjects()); ++number)
    {
        if (Button* slot = FindSlot(number))
            slot->SetX(std::exchange(slotX, slotX + pitch));
    }
}

void MetagameScene::RefreshSlots()
{
    for (const auto& [objectName, object] : catalog.GetObjects())
    {
        GameNode* slot = FindPart(slotStrip.Get(), "slotP_" + objectName);
        ShowColorIcon(FindPart<Sprite>(slot, "slot_icon_" + objectName), object.GetCurrentChoice().color);
        if (!object.IsFree())
            SetPartVisible(slot, true);
        if (IsDecorationSeen(objectName))
            SetPartVisible(FindPart(slot, "slot_new"), false);
    }
}

void MetagameScene::UpdateCurrentSlotIcon()
{
    ShowColorIcon(FindPart<Sprite>(slotStrip.Get(), "slot_icon_" + currentObject), currentColor);
}
