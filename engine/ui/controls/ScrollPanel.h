#pragma once

#include "engine/ui/Sprite.h"
#include "engine/ui/controls/Axis.h"
#include "engine/ui/input/iInputListener.h"

#include <array>

namespace QV
{

class ScrollNode;
class Slider;

/// Shows larger content through a fixed window. The content hangs under the scroll area, a sprite at least as large as
/// the window, whose position is the negative scroll offset: it rests between minus the scroll range and 0.
///
/// Sliders scroll it when it has them. Dragging and the wheel need CreateScrollNode.
class ScrollPanel : public Sprite, public iInputListener
{
public:
    ScrollPanel();
    ~ScrollPanel() override;

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    void Serialize(LuaVar& out) const override { Sprite::Serialize(out); }

    // Content

    Sprite* GetScrollArea() const { return scrollArea.Get(); }
    /// The scroll area grows to cover a sprite.
    virtual void AddScrollContent(const SmartPtr<GameNode>& node);
    void SetContentWidth(float width) { scrollArea->SetWidth(width); }
    void SetContentHeight(float height) { scrollArea->SetHeight(height); }

    // Window

    /// The panel never gets smaller than its sliders.
    void SetWidth(float width) override { SetExtent(AxisX, width); }
    void SetHeight(float height) override { SetExtent(AxisY, height); }
    /// The panel's size less the slider that takes room from it.
    float GetVisibleSize(Axis axis) const;
    float GetVisibleWidth() const { return GetVisibleSize(AxisX); }
    float GetVisibleHeight() const { return GetVisibleSize(AxisY); }
    void SetVisibleWidth(float width);
    void SetContentClippingLeftRight(bool clip) { SetContentClipping(AxisX, clip); }
    void SetContentClippingTopBottom(bool clip) { SetContentClipping(AxisY, clip); }
    void UpdateContentClipping();

    // Scrolling

    /// Negative when the content is smaller than the window.
    float GetScrollRange(Axis axis) const;
    /// The position of the scroll area. Setting it calls the script's valueChanged(self, horizontal) on a change.
    float GetScroll(Axis axis) const { return Along(scrollArea->GetLocation(), axis); }
    void SetScroll(Axis axis, float position);
    void SetScrollX(float position) { SetScroll(AxisX, position); }
    void SetScrollY(float position) { SetScroll(AxisY, position); }
    /// 0 at the start of the content and 1 at its end; beyond those while it is pulled too far.
    float GetScrollFraction(Axis axis) const;
    float GetScrollFractionY() const { return GetScrollFraction(AxisY); }
    /// The fraction is clamped, and the script is not told.
    void ScrollToFraction(Axis axis, float fraction);
    void ScrollToFractionX(float fraction) { ScrollToFraction(AxisX, fraction); }
    void ScrollToFractionY(float fraction) { ScrollToFraction(AxisY, fraction); }
    /// Follows the slider's value.
    void OnScrollX(const Slider& slider);
    void OnScrollY(const Slider& slider);

    // What scrolls it

    const SmartPtr<Slider>& GetHorizontalScroll() const { return sliders[AxisX]; }
    const SmartPtr<Slider>& GetVerticalScroll() const { return sliders[AxisY]; }
    /// The panel takes over the slider's "valueChanged". The old slider is removed from the tree.
    void SetHorizontalScroll(const SmartPtr<Slider>& slider) { SetSlider(AxisX, slider); }
    void SetVerticalScroll(const SmartPtr<Slider>& slider) { SetSlider(AxisY, slider); }

    /// A later call keeps the node and its direction, and only brings it to the front again.
    void CreateScrollNode(bool horizontal);

    bool IsScrollEnabled() const { return scrollEnabled; }
    void SetScrollEnabled(bool on);
    /// Per notch of the wheel.
    float GetScrollTickDistance() const { return scrollTickDistance; }
    void SetScrollTickDistance(float distance) { scrollTickDistance = distance; }
    /// The share of a movement that counts beyond either end.
    float GetOutOfBoundsMultiplier() const { return outOfBoundsMultiplier; }
    void SetOutOfBoundsMultiplier(float factor) { outOfBoundsMultiplier = factor; }

    // Input

    bool IsInputListener() const override { return true; }
    void ResetInputState() override;
    /// Calls "onScroll" on the sliders' step buttons.
    bool OnMouseWheel(const ScrollMessageData& wheel) override;

private:
    void SetExtent(Axis axis, float extent);
    void GrowScrollArea(Axis axis, float extent);
    float GetSliderThickness(Axis axis) const;
    void SetContentClipping(Axis axis, bool clip);
    void SetSlider(Axis axis, SmartPtr<Slider> slider);
    void ShowFractionOnSlider(Axis axis, float fraction);

    SmartPtr<Sprite> scrollArea;
    std::array<SmartPtr<Slider>, 2> sliders;
    SmartPtr<ScrollNode> scrollNode;
    std::array<bool, 2> clipsContent = {true, true};
    /// Only kept for scripts.
    bool scrollLockX = false;
    bool scrollLockY = false;
    bool scrollEnabled = true;
    float scrollTickDistance = 64;
    float outOfBoundsMultiplier = 0.5f;
};

} // namespace QV
