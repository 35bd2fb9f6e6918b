#include "engine/ui/controls/Switch.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Log.h"
#include "engine/core/messages/MessageData.h"
#include "engine/script/LuaClass.h"

namespace QV
{

Switch::Switch(float x, float y, const std::shared_ptr<Image>& image) : Button(x, y, image)
{
    SetLuaClass("Switch");
}

void Switch::RegisterLuaClass(LuaState* state)
{
    LuaClass<Switch, Button>(state, "Switch")
        .Method("isChecked", &Switch::IsChecked)
        .Method("setChecked", &Switch::SetChecked)
        .Property("checked", &Switch::IsChecked, &Switch::SetChecked)
        .PropertyWithMethods("group", &Switch::GetGroup, &Switch::SetGroup)
        .Method("isGrouped", &Switch::IsGrouped)
        .Getter("grouped", &Switch::IsGrouped)
        .Method("getExtraLabel", &Switch::GetExtraLabel)
        .Method("setExtraLabel", &Switch::SetExtraLabelFromLua)
        .Property("extraSprite", &Switch::GetExtraLabel, &Switch::SetExtraLabelFromLua)
        .Property("reactWhenChecked", &Switch::reactWhenChecked)
        .SkipSetupKeys({"group", "checked"});
}

void Switch::Setup(const LuaVar& description)
{
    const auto self = KeepAlive(this);
    Button::Setup(description);
    description.Read("group", group);
    description.Apply("checked", this, &Switch::SetChecked);
    if (utf8string id; description.Read("onSound", id))
        SetSoundId("on", id);
    if (utf8string id; description.Read("offSound", id))
        SetSoundId("off", id);
}

void Switch::Serialize(LuaVar& out) const
{
    Button::Serialize(out);
    if (IsGrouped())
        out["group"] = group;
    if (IsChecked())
        out["checked"] = true;
}

void Switch::Reset()
{
    Button::Reset();
    group = NoGroup;
    if (extraSprite)
        extraSprite->SetObsolete(true);
    extraSprite.Reset();
}

void Switch::SetChecked(bool checked)
{
    if (checked == IsChecked())
        return;

    const auto self = KeepAlive(this);
    if (checked && IsGrouped() && GetParent())
        UncheckRestOfGroup();
    SetStateFlag(Checked, checked);
    CallLuaHandler("checkedChanged");
}

void Switch::UncheckRestOfGroup()
{
    GameNode* top = this;
    while (top->GetParent())
        top = top->GetParent();

    top->Traverse([this](GameNode* node) {
        auto* other = dynamic_cast<Switch*>(node);
        if (other && other != this && other->group == group)
            other->SetChecked(false);
        return eTraverseResult::Continue;
    });
}

void Switch::SetExtraSprite(const SmartPtr<Sprite>& sprite)
{
    if (sprite && IsSelfOrDescendantOf(sprite.Get()))
        QV_LOG_WARNING("Switch '%s' can't have itself or an ancestor as its extra sprite", GetPath().c_str());
    else
        extraSprite = sprite;
}

void Switch::SetExtraLabelFromLua(const LuaVar& value)
{
    if (SmartPtr<Sprite> sprite; value.TryGet(sprite))
        SetExtraSprite(sprite);
    if (!value.IsString())
        return;

    // The search from the outermost ancestor has the last word.
    for (const GameNode* ancestor = this; ancestor; ancestor = ancestor->GetParent())
    {
        if (GameNode* found = ancestor->FindChild(value.ToString()))
            SetExtraSprite(dynamic_cast<Sprite*>(found));
    }
}

void Switch::UpdateStateFrame()
{
    const auto self = KeepAlive(this);
    Button::UpdateStateFrame();
    if (!IsChecked())
        return;

    const int stateFrame = !IsGrouped() || reactWhenChecked ? GetFrame() : 0;
    SetFrame(stateFrame + GetFrameCount() / 2);
    if (GetFrameCount() <= 1)
        SetFeedbackAlpha(1);
}

bool Switch::AcceptsState(int candidate) const
{
    return candidate == (Down | Disabled) || candidate >= Checked;
}

bool Switch::IsInside(float screenX, float screenY) const
{
    return (extraSprite && extraSprite->IsInside(screenX, screenY)) || Button::IsInside(screenX, screenY);
}

bool Switch::OnMouseLeftUp(const MouseMessageData& mouse)
{
    const auto self = KeepAlive(this);
    const bool inside = IsInside(mouse.x, mouse.y);
    const bool clicked = inside && IsEnabled() && HasState(Down);
    if (clicked)
    {
        Toggle();
        CallLuaHandler("onClick");
    }
    else if (inside && !IsEnabled())
        PlaySound("disabled");

    SetStateFlag(Over, inside && !clicked);
    SetStateFlag(Down, false);
    return clicked;
}

void Switch::Toggle()
{
    // Only the choice of another member unchecks a member of a group.
    if (IsGrouped() && IsChecked())
        return;
    SetChecked(!IsChecked());
    PlaySound(IsChecked() ? "on" : "off");
}

} // namespace QV
