#include "engine/ui/controls/ScrollPanel.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/messages/MessageData.h"
#include "engine/ui/controls/ScrollNode.h"
#include "engine/ui/controls/Slider.h"

#include <algorithm>

namespace QV
{

namespace
{

/// How far the content may reach beyond a side that does not clip.
constexpr float UnclippedMargin = 99999;

void MoveAlong(GameNode& node, Axis axis, float position)
{
    if (axis == AxisX)
        node.SetX(position);
    else
        node.SetY(position);
}

void ResizeAlong(Sprite& sprite, Axis axis, float extent)
{
    const PointF size = MakePoint(axis, extent, Along(sprite.GetSize(), Across(axis)));
    sprite.SetSize(size.x, size.y);
}

/// NaN counts as the end.
float ClampFraction(float fraction)
{
    return fraction <= 0 ? 0 : fraction <= 1 ? fraction : 1;
}

} // namespace

ScrollPanel::ScrollPanel() : scrollArea(MakeSmart<Sprite>())
{
    SetLuaClass("ScrollPanel");
    scrollArea->SetName("Scroll Area");
    AddChild(scrollArea.Get());
}

ScrollPanel::~ScrollPanel() = default;

void ScrollPanel::AddScrollContent(const SmartPtr<GameNode>& node)
{
    scrollArea->AddChildShared(node);
    if (const SmartPtr<Sprite> sprite = DynamicCast<Sprite>(node))
    {
        GrowScrollArea(AxisX, sprite->GetRight());
        GrowScrollArea(AxisY, sprite->GetBottom());
    }
}

void ScrollPanel::GrowScrollArea(Axis axis, float extent)
{
    if (extent > Along(scrollArea->GetSize(), axis))
        ResizeAlong(*scrollArea, axis, extent);
}

float ScrollPanel::GetSliderThickness(Axis axis) const
{
    const SmartPtr<Slider>& crossSlider = sliders[Across(axis)];
    return crossSlider ? Along(crossSlider->GetSize(), axis) : 0;
}

void ScrollPanel::SetExtent(Axis axis, float extent)
{
    if (sliders[axis])
        extent = std::max(extent, sliders[axis]->GetTotalSize(axis));
    if (const SmartPtr<Slider>& crossSlider = sliders[Across(axis)])
    {
        extent = std::max(extent, GetSliderThickness(axis));
        MoveAlong(*crossSlider, axis, extent - GetSliderThickness(axis));
    }

    ResizeAlong(*this, axis, extent);
    GrowScrollArea(axis, GetVisibleSize(axis));
    UpdateContentClipping();
}

float ScrollPanel::GetVisibleSize(Axis axis) const
{
    return Along(GetSize(), axis) - GetSliderThickness(axis);
}

void ScrollPanel::SetVisibleWidth(float width)
{
    SetWidth(width + GetSliderThickness(AxisX));
}

void ScrollPanel::SetContentClipping(Axis axis, bool clip)
{
    if (clip == clipsContent[axis])
        return;
    clipsContent[axis] = clip;
    UpdateContentClipping();
}

void ScrollPanel::UpdateContentClipping()
{
    if (!clipsContent[AxisX] && !clipsContent[AxisY])
    {
        scrollArea->RemoveClipShape();
        return;
    }

    const PointF margin(clipsContent[AxisX] ? 0 : UnclippedMargin, clipsContent[AxisY] ? 0 : UnclippedMargin);
    scrollArea->SetClipShape(
        {-margin.x, -margin.y, GetVisibleWidth() + 2 * margin.x, GetVisibleHeight() + 2 * margin.y});
}

float ScrollPanel::GetScrollRange(Axis axis) const
{
    return Along(scrollArea->GetSize(), axis) - GetVisibleSize(axis);
}

float ScrollPanel::GetScrollFraction(Axis axis) const
{
    const float range = GetScrollRange(axis);
    return range > 0 ? -GetScroll(axis) / range : 0;
}

void ScrollPanel::SetScroll(Axis axis, float position)
{
    const auto self = KeepAlive(this);
    if (position != GetScroll(axis))
    {
        MoveAlong(*scrollArea, axis, position);
        CallHook("valueChanged", axis == AxisX);
    }
    ShowFractionOnSlider(axis, ClampFraction(GetScrollFraction(axis)));
}

void ScrollPanel::ScrollToFraction(Axis axis, float fraction)
{
    fraction = ClampFraction(fraction);
    const float range = GetScrollRange(axis);
    MoveAlong(*scrollArea, axis, range > 0 ? -range * fraction : 0);
    ShowFractionOnSlider(axis, fraction);
}

void ScrollPanel::ShowFractionOnSlider(Axis axis, float fraction)
{
    if (const SmartPtr<Slider> slider = sliders[axis])
        slider->SetValue(fraction);
}

void ScrollPanel::OnScrollX(const Slider& slider)
{
    ScrollToFraction(AxisX, slider.GetValue());
}

void ScrollPanel::OnScrollY(const Slider& slider)
{
    ScrollToFraction(AxisY, slider.GetValue());
}

void ScrollPanel::SetSlider(Axis axis, SmartPtr<Slider> slider)
{
    if (sliders[axis])
        sliders[axis]->SetObsolete(true);
    sliders[axis] = slider;
    if (!slider)
        return;

    AddChildShared(slider);
    // The decrease button lies before the track, and has to be inside the panel too.
    if (const SmartPtr<Button>& decrease = slider->GetDecreaseButton())
        MoveAlong(*slider, axis, Along(slider->GetLocation() + decrease->GetSize(), axis));

    slider->GetLuaField("valueChanged") = [owner = WeakPtr<ScrollPanel>(this), source = WeakPtr<Slider>(slider), axis] {
        if (const SmartPtr<ScrollPanel> panel = owner.Lock(); panel && !source.IsExpired())
            panel->ScrollToFraction(axis, source.Get()->GetValue());
    };
    if (Along(slider->GetMaxPos(), axis) == 0)
        slider->ResetThumbRange();
}

void ScrollPanel::CreateScrollNode(bool horizontal)
{
    if (!scrollNode)
        scrollNode = MakeSmart<ScrollNode>(this, horizontal);
    AddChildShared(scrollNode);
}

void ScrollPanel::SetScrollEnabled(bool on)
{
    scrollEnabled = on;
    for (const SmartPtr<Slider>& slider : std::array(sliders))
    {
        if (slider)
            slider->SetEnabled(on);
    }
}

void ScrollPanel::ResetInputState()
{
    for (const SmartPtr<Slider>& slider : std::array(sliders))
    {
        if (slider)
            slider->ResetInputState();
    }
}

bool ScrollPanel::OnMouseWheel(const ScrollMessageData& wheel)
{
    const auto self = KeepAlive(this);
    for (const Axis axis : {AxisX, AxisY})
    {
        if (!sliders[axis])
            continue;
        const SmartPtr<Button> button =
            Along(wheel, axis) < 0 ? sliders[axis]->GetDecreaseButton() : sliders[axis]->GetIncreaseButton();
        if (button)
            button->CallLuaHandler("onScroll");
    }
    return false;
}

} // namespace QV
