#pragma once

#include "engine/scene/GameNode.h"
#include "engine/ui/controls/Axis.h"
#include "engine/ui/input/iInputListener.h"

namespace QV
{

class ScrollPanel;

/// Scrolls a panel along one axis by dragging and by the wheel. A flick glides on, and content that was pulled beyond
/// an end springs back. Presses and short moves still reach the controls in the content; a real drag lets go of them.
class ScrollNode : public GameNode, public iInputListener
{
public:
    ScrollNode(ScrollPanel* panel, bool horizontal);

    void Setup(const LuaVar& description) override;
    void Serialize(LuaVar& out) const override;

    /// Only the distance along the node's own axis counts.
    void ScrollBy(float dx, float dy);
    void Tick(int ms) override;

    bool IsInputListener() const override { return true; }
    void ResetInputState() override;
    bool OnMouseMove(const MouseMessageData& mouse) override;
    bool OnMouseLeftDown(const MouseMessageData& mouse) override;
    bool OnMouseLeftUp(const MouseMessageData& mouse) override;
    /// Takes every wheel message, wherever the pointer is.
    bool OnMouseWheel(const ScrollMessageData& wheel) override;

private:
    /// Empty while the panel's scrolling is disabled.
    SmartPtr<ScrollPanel> GetEnabledPanel() const;
    void Scroll(float distance);

    WeakPtr<ScrollPanel> panel;
    const Axis axis;
    bool pressed = false;
    bool dragging = false;
    /// The pointer's coordinate on the axis.
    float pressPosition = 0;
    float lastPosition = 0;
    std::int64_t pressTime = 0;
    /// In units a second.
    float velocity = 0;
};

} // namespace QV
