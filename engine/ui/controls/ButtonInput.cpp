#include "engine/ui/controls/Button.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/messages/MessageData.h"
#include "engine/ui/Label.h"

#include <algorithm>

namespace QV
{

namespace
{

/// A button that is fainter than this is on its way in or out, and cannot be pressed.
constexpr float MinimumPressAlpha = 0.5f;

} // namespace

bool Button::IsInside(float screenX, float screenY) const
{
    const bool hasBox = GetWidth() > 0 && GetHeight() > 0;
    if (!hasBox && !label)
        return false;

    const PointF local = ToLocal(screenX, screenY);
    if (label)
    {
        const PointF corner = (GetSize() - label->GetSize()) / 2;
        if (RectF(corner.x, corner.y, label->GetWidth(), label->GetHeight()).Contains(local))
            return true;
    }
    return hasBox && GetShape()->Contains(local) && TestPoint(local) != PixelTest::Miss;
}

bool Button::IsClearlyVisible() const
{
    for (const GameNode* node = this; node; node = node->GetParent())
    {
        const auto* sprite = dynamic_cast<const Sprite*>(node);
        if (!node->IsVisible() || (sprite && sprite->GetAlpha() < MinimumPressAlpha))
            return false;
    }
    return true;
}

void Button::ResetInputState()
{
    const auto self = KeepAlive(this);
    SetStateFlag(Over, false);
    SetStateFlag(Down, false);
    cursor.Release();
    inputLock.Release();
}

bool Button::OnMouseMove(const MouseMessageData& mouse)
{
    const bool draggedFromElsewhere = !HasState(Down) && (mouse.buttons & MouseMessageData::LeftButton) != 0;
    const bool over = !draggedFromElsewhere && IsInside(mouse.x, mouse.y);
    if (over && !HasState(Over) && IsEnabled())
        PlaySound("over");
    SetStateFlag(Over, over);
    return false;
}

bool Button::OnMouseLeftDown(const MouseMessageData& mouse)
{
    if (!IsClearlyVisible())
        return false;

    const auto self = KeepAlive(this);
    const bool inside = IsInside(mouse.x, mouse.y);
    SetStateFlag(Over, inside);
    if (!inside)
        return false;
    if (!IsEnabled())
    {
        PlaySound("disabled");
        return false;
    }
    if (!fireOnDown)
    {
        SetStateFlag(Down, true);
        return true;
    }

    const bool clicked = Click(mouse.x, mouse.y);
    SetStateFlag(Over, !clicked);
    SetStateFlag(Down, false);
    return clicked;
}

bool Button::OnMouseLeftUp(const MouseMessageData& mouse)
{
    const auto self = KeepAlive(this);
    bool over = IsInside(mouse.x, mouse.y);
    bool clicked = false;
    if (over && IsEnabled())
    {
        const bool wasDown = HasState(Down);
        clicked = wasDown && Click(mouse.x, mouse.y);
        over = wasDown ? !clicked : !fireOnDown;
    }
    SetStateFlag(Over, over);
    SetStateFlag(Down, false);
    return clicked;
}

bool Button::OnKeyDown(const KeyboardMessageData& key)
{
    if (!IsFiredBy(key))
        return false;
    SetStateFlag(Down, true);
    return true;
}

bool Button::OnChar(const KeyboardMessageData& key)
{
    return IsFiredBy(key) && ClickByKey();
}

bool Button::OnKeyUp(const KeyboardMessageData& key)
{
    if (!IsFiredBy(key))
        return false;

    // The character of this press has clicked already: this button, or the one that brought it up.
    const bool spent = FireKey::TypesCharacter(key) && !HasState(Down);
    return spent || ClickByKey();
}

bool Button::IsFiredBy(const KeyboardMessageData& key) const
{
    return IsEnabled() && std::ranges::any_of(fireKeys, [&](const FireKey& fireKey) { return fireKey.Matches(key); });
}

bool Button::ClickByKey()
{
    const auto self = KeepAlive(this);
    const PointF center = GetScreenCenter();
    const bool clicked = Click(center.x, center.y);
    SetStateFlag(Down, false);
    return clicked;
}

} // namespace QV
