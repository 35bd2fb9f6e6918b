#include "engine/ui/controls/Slider.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Numeric.h"
#include "engine/core/messages/MessageData.h"

#include <algorithm>
#include <cmath>

namespace QV
{

namespace
{

constexpr float StepsPerRange = 10;

void Replace(SmartPtr<Button>& slot, const SmartPtr<Button>& button)
{
    if (slot)
        slot->SetObsolete(true);
    slot = button;
}

void Place(const SmartPtr<Button>& button, Anchor::Type anchor, const PointF& location)
{
    if (!button)
        return;
    button->SetAnchorType(anchor);
    button->SetLocation(location.x, location.y);
}

} // namespace

Slider::Slider() : thumbHolder(MakeSmart<GameNode>())
{
    SetLuaClass("Slider");
}

Slider::~Slider() = default;

void Slider::Reset()
{
    Sprite::Reset();
    iInputListener::ResetListener();
    enabled = true;
    vertical = false;
    value = 0;
    minValue = 0;
    maxValue = 1;
    minPos = {};
    maxPos = {};
    grabOffset = {};
    for (SmartPtr<Button>* slot : {&thumb, &increaseButton, &decreaseButton})
        Replace(*slot, nullptr);
}

void Slider::SetValue(float newValue)
{
    const bool changed = newValue != value;
    value = newValue;
    PlaceThumb();
    if (changed)
        CallLuaHandler("valueChanged");
}

void Slider::SetMinValue(float limit)
{
    minValue = limit;
    PlaceThumb();
}

void Slider::SetMaxValue(float limit)
{
    maxValue = limit;
    PlaceThumb();
}

float Slider::GetStep() const
{
    return (maxValue - minValue) / StepsPerRange;
}

void Slider::StepUp()
{
    SetValue(std::min(maxValue, value + GetStep()));
}

void Slider::StepDown()
{
    SetValue(std::max(minValue, value - GetStep()));
}

void Slider::SetEnabled(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    for (const SmartPtr<Button>& button : GetAllButtons())
        button->SetEnabled(on);
}

void Slider::PlaceThumb()
{
    const float range = maxValue - minValue;
    const float fraction = range != 0 ? std::abs((value - minValue) / range) : 0;
    const PointF location = minPos + (maxPos - minPos) * fraction;
    thumbHolder->SetLocation(location.x, location.y);
}

void Slider::ResetThumbRange()
{
    if (thumb)
    {
        const Axis axis = GetAxis();
        const float inset = Along(thumb->GetSize(), axis) / 2;
        const float middle = Along(GetSize(), Across(axis)) / 2;
        minPos = MakePoint(axis, inset, middle);
        maxPos = MakePoint(axis, Along(GetSize(), axis) - inset, middle);
    }
    PlaceThumb();
}

std::vector<SmartPtr<Button>> Slider::GetAllButtons() const
{
    std::vector<SmartPtr<Button>> buttons = {thumb, increaseButton, decreaseButton};
    std::erase_if(buttons, [](const SmartPtr<Button>& button) { return !button; });
    return buttons;
}

void Slider::SetButton(const SmartPtr<Button>& button)
{
    Replace(thumb, button);
    if (!thumb)
        return;

    thumbHolder->AddChildShared(thumb);
    PlaceThumb();
    // The slider handles the mouse for it.
    thumb->SetInputActive(false);
}

void Slider::SetIncreaseButton(const SmartPtr<Button>& button)
{
    SetStepButton(increaseButton, button, &Slider::StepUp);
}

void Slider::SetDecreaseButton(const SmartPtr<Button>& button)
{
    SetStepButton(decreaseButton, button, &Slider::StepDown);
}

void Slider::SetStepButton(SmartPtr<Button>& slot, const SmartPtr<Button>& button, void (Slider::*step)())
{
    Replace(slot, button);
    if (!slot)
        return;

    AddChildShared(slot);
    slot->GetOnClick() = [owner = WeakPtr<Slider>(this), step] {
        if (const SmartPtr<Slider> slider = owner.Lock())
            (*slider.*step)();
    };
    LayoutButtons();
}

void Slider::LayoutButtons()
{
    const Axis axis = GetAxis();
    const float middle = std::floor(Along(GetSize(), Across(axis)) / 2);
    Place(decreaseButton, vertical ? Anchor::Bottom : Anchor::Right, MakePoint(axis, 0, middle));
    Place(increaseButton, vertical ? Anchor::Top : Anchor::Left, MakePoint(axis, Along(GetSize(), axis), middle));
}

float Slider::GetTotalSize(Axis axis) const
{
    float total = Along(GetSize(), axis);
    for (const Button* button : {decreaseButton.Get(), increaseButton.Get()})
    {
        if (button && axis == GetAxis())
            total += Along(button->GetSize(), axis);
    }
    return total;
}

void Slider::ResetInputState()
{
    for (const SmartPtr<Button>& button : GetAllButtons())
        button->ResetInputState();
}

bool Slider::OnMouseMove(const MouseMessageData& mouse)
{
    if (!enabled || !thumb)
        return false;

    if (thumb->HasState(Button::Down))
        DragTo(mouse);
    else
        thumb->SetStateFlag(Button::Over, thumb->IsInside(mouse.x, mouse.y));
    return false;
}

bool Slider::OnMouseLeftDown(const MouseMessageData& mouse)
{
    const SmartPtr<Button> grabbed = thumb;
    if (!enabled || !grabbed)
        return false;
    const bool onThumb = grabbed->IsInside(mouse.x, mouse.y);
    if (!onThumb && !Sprite::IsInside(mouse.x, mouse.y))
        return false;

    // A grabbed thumb keeps its place under the pointer; a press on the bare track makes it jump there.
    const auto self = KeepAlive(this);
    grabOffset = GetScreenLocation();
    if (onThumb)
        grabOffset += mouse.GetPosition() - thumbHolder->GetScreenLocation();
    DragTo(mouse);

    grabbed->SetStateFlag(Button::Down | Button::Over, true);
    CallHook("onMouseLeftDownIn");
    return true;
}

bool Slider::OnMouseLeftUp(const MouseMessageData& mouse)
{
    const SmartPtr<Button> released = thumb;
    if (!released)
        return false;

    const bool onThumb = released->IsInside(mouse.x, mouse.y);
    const bool consumed =
        enabled && released->HasState(Button::Down) && (onThumb || Sprite::IsInside(mouse.x, mouse.y));
    if (consumed)
        CallHook("onMouseLeftUpIn");
    released->SetStateFlag(Button::Over, onThumb);
    released->SetStateFlag(Button::Down, false);
    return consumed;
}

void Slider::DragTo(const PointF& screenPoint)
{
    const PointF offsetOnScreen = screenPoint - grabOffset;
    const PointF wanted = ToLocal(offsetOnScreen.x, offsetOnScreen.y) - ToLocal(0, 0);

    const float trackLength = Distance(minPos, maxPos);
    PointF nearest = minPos;
    if (trackLength > 0)
        ProjectPointOnSegment(wanted, minPos, maxPos, &nearest);
    thumbHolder->SetLocation(nearest.x, nearest.y);

    const float fraction = trackLength > 0 ? Distance(minPos, nearest) / trackLength : 0;
    value = minValue + (maxValue - minValue) * fraction;
    CallLuaHandler("valueChanged");
}

} // namespace QV
