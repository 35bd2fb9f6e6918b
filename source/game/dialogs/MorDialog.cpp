#include "source/game/dialogs/MorDialog.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/messages/MessageData.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaClass.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/level/WindowSize.h"

using namespace QV;

namespace
{

constexpr int ShowMs = 250;
constexpr int HideMs = 150;
/// Of its own scale: where a popup starts, and where it ends.
constexpr float PopupScale = 0.8f;
constexpr Color Shade{0.55f, 0, 0, 0};

} // namespace

MorDialog::MorDialog()
{
    SetLuaClass("MorDialog");
}

MorDialog::~MorDialog() = default;

void MorDialog::RegisterLuaClass(LuaState* state)
{
    LuaClass<MorDialog, Dialog>(state, "MorDialog")
        .Property("playShowHideSound", &MorDialog::playShowHideSound)
        .Property("doDarkenBackground", &MorDialog::doDarkenBackground)
        .Property("doShowAnimation", &MorDialog::doShowAnimation)
        .Property("doHideAnimation", &MorDialog::doHideAnimation)
        .Property("closeOnClickOutside", &MorDialog::closeOnClickOutside)
        .Property("popup", &MorDialog::popup)
        .Method("onShowAnimationFinished", &MorDialog::OnShowAnimationFinished);
}

void MorDialog::Show()
{
    const auto self = KeepAlive(this);
    // Showing it again must start from its own alpha and scale, not from the middle of an animation.
    if (GetDialogState() == State::Shown)
        AnimTree::CompleteModifier(animation.lock());
    StopAnimation();

    Dialog::Show();
    if (GetDialogState() != State::Shown)
        return;

    // The layout is done by now, so it has not seen the scale that the animation starts with.
    if (doShowAnimation)
        PlayShowAnimation();
    else
        CallHook("onShowAnimationFinished");
}

void MorDialog::OnShow()
{
    if (playShowHideSound)
        PlaySample("dialog_show:default");
    if (doDarkenBackground && GetCoverColor().a == 0)
        SetCoverColor(Shade);
}

void MorDialog::PreRender()
{
    if (std::exchange(centeredInWindow, GetWindowSize()) != GetWindowSize())
        ApplyAutoCenter();
}

void MorDialog::PlayShowAnimation()
{
    SetChildrenInputActive(false);
    const ModifierPtr group = AnimTree::AddGroupToCurrentScene();
    animation = group;

    if (popup)
    {
        const PointF ownScale = GetScale();
        RelocatePivot(Anchor::Center);
        SetScale(ownScale * PopupScale);
        group->Add(ModifierScale::CreateXY(this, ownScale.x, ownScale.y, ShowMs, false, Easing::Overshoot));
    }
    const float ownAlpha = GetAlpha() > 0 ? GetAlpha() : 1;
    SetAlpha(0);
    group->Add(ModifierAlpha::CreateTo(this, ownAlpha, ShowMs, false, Easing::EaseOut))
        ->Add(ModifierFunction::Create(this, [this] {
            if (GetDialogState() == State::Shown)
                CallHook("onShowAnimationFinished");
        }));
}

void MorDialog::OnShowAnimationFinished()
{
    animation.reset();
    SetInputActive(true);
}

void MorDialog::Close()
{
    if (GetDialogState() == State::Hiding || GetDialogState() == State::Closed)
        return;

    const auto self = KeepAlive(this);
    const bool isShown = GetDialogState() == State::Shown;
    StopAnimation();
    if (isShown && playShowHideSound)
        PlaySample("dialog_hide:default");

    if (isShown && doHideAnimation)
        PlayHideAnimation();
    else
        FinishClosing();
}

void MorDialog::PlayHideAnimation()
{
    SetDialogState(State::Hiding);
    SetChildrenInputActive(false);
    const ModifierPtr group = AnimTree::AddGroupToCurrentScene();
    animation = group;

    const PointF ownScale = GetScale();
    if (popup)
    {
        RelocatePivot(Anchor::Center);
        group->Add(ModifierScale::CreateTo(this, PopupScale, HideMs, true, Easing::EaseIn));
    }
    group->Add(ModifierAlpha::CreateTo(this, 0, HideMs))->Add(ModifierFunction::Create(this, [this, ownScale] {
        if (GetDialogState() != State::Hiding)
            return;
        SetScale(ownScale);
        FinishClosing();
    }));
}

void MorDialog::FinishClosing()
{
    Dialog::Close();
    // A hook may have removed it already.
    if (!IsObsolete())
        RemoveFromScene();
}

void MorDialog::Hide()
{
    StopAnimation();
    Dialog::Hide();
}

void MorDialog::StopAnimation()
{
    AnimTree::CancelModifier(std::exchange(animation, {}).lock());
}

bool MorDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    if (command != "close")
        return Dialog::HandleCommand(command, sender);

    Close();
    return true;
}

bool MorDialog::OnMouseLeftDown(const MouseMessageData& mouse)
{
    const auto self = KeepAlive(this);
    if (Dialog::OnMouseLeftDown(mouse))
        return true;
    // The second press of the double click that opened it must not close it again.
    if (!closeOnClickOutside || !IsChildrenInputActive())
        return false;

    Close();
    return true;
}
