#include "engine/ui/controls/ScrollNode.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Numeric.h"
#include "engine/core/messages/MessageData.h"
#include "engine/platform/Clock.h"
#include "engine/ui/controls/ScrollPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace QV
{

namespace
{

constexpr float DragThreshold = 25;
constexpr float MsPerSecond = 1000;

// Speeds are in units a second, and accelerations in units a second per second.
constexpr float FlickDistanceExponent = 0.7f;
constexpr float FlickGain = 8000;
constexpr float MinimumFlickSpeed = 3000;
constexpr float GlideBraking = 10000;
constexpr float SpringAcceleration = 35000;
constexpr float SpringMaxSpeed = 3000000;

float GetFlickSpeed(float distance, std::int64_t elapsedMs)
{
    const auto ms = static_cast<float>(std::max<std::int64_t>(elapsedMs, 1));
    const float speed = std::pow(std::abs(distance), FlickDistanceExponent) * FlickGain / ms;
    return speed >= MinimumFlickSpeed ? std::copysign(speed, distance) : 0;
}

/// The position after a move, of which only the share `give` counts beyond the ends at -range and 0.
float MoveElastically(float position, float distance, float range, float give)
{
    const float end = distance < 0 ? -range : 0;
    const auto isBeyond = [&](float place) { return distance < 0 ? place < end : distance > 0 && place > end; };

    if (isBeyond(position))
        return position + distance * give;
    if (isBeyond(position + distance))
        return end + (position + distance - end) * give;
    return position + distance;
}

} // namespace

ScrollNode::ScrollNode(ScrollPanel* panel, bool horizontal) : panel(panel), axis(horizontal ? AxisX : AxisY) {}

void ScrollNode::Setup(const LuaVar& description)
{
    GameNode::Setup(description);
    iInputListener::Setup(description);
}

void ScrollNode::Serialize(LuaVar& out) const
{
    GameNode::Serialize(out);
    iInputListener::Serialize(out);
}

SmartPtr<ScrollPanel> ScrollNode::GetEnabledPanel() const
{
    const SmartPtr<ScrollPanel> owner = panel.Lock();
    return owner && owner->IsScrollEnabled() ? owner : nullptr;
}

void ScrollNode::ScrollBy(float dx, float dy)
{
    Scroll(Along({dx, dy}, axis));
}

void ScrollNode::Scroll(float distance)
{
    const SmartPtr<ScrollPanel> owner = GetEnabledPanel();
    if (!owner)
        return;

    const float position = MoveElastically(owner->GetScroll(axis), distance, owner->GetScrollRange(axis),
                                           owner->GetOutOfBoundsMultiplier());
    owner->SetScroll(axis, std::isnan(position) ? 0 : position);
}

void ScrollNode::Tick(int ms)
{
    const SmartPtr<ScrollPanel> owner = GetEnabledPanel();
    if (!owner || pressed)
        return;

    const float seconds = static_cast<float>(ms) / MsPerSecond;
    velocity = std::copysign(std::max(std::abs(velocity) - GlideBraking * seconds, 0.0f), velocity);

    const float position = owner->GetScroll(axis);
    const float farEnd = -owner->GetScrollRange(axis);
    if (position >= farEnd && position <= 0)
    {
        Scroll(velocity * seconds);
        return;
    }

    float pulled = position;
    AccelerateTowards(ms, pulled, position <= farEnd ? farEnd : 0, velocity, SpringMaxSpeed, SpringAcceleration,
                      SpringAcceleration, true);
    Scroll(pulled - position);
}

void ScrollNode::ResetInputState()
{
    dragging = false;
    pressed = false;
    if (const SmartPtr<ScrollPanel> owner = panel.Lock())
        owner->ResetInputState();
}

bool ScrollNode::OnMouseLeftDown(const MouseMessageData& mouse)
{
    const SmartPtr<ScrollPanel> owner = GetEnabledPanel();
    if (owner && owner->GetScrollArea()->IsInside(mouse.x, mouse.y))
    {
        pressed = true;
        dragging = false;
        pressPosition = Along(mouse, axis);
        lastPosition = pressPosition;
        pressTime = GetMonotonicMs();
    }
    return false;
}

bool ScrollNode::OnMouseMove(const MouseMessageData& mouse)
{
    const SmartPtr<ScrollPanel> owner = panel.Lock();
    if (!pressed || !owner)
    {
        dragging = false;
        return false;
    }

    const float distance = Along(mouse, axis) - lastPosition;
    if (!dragging && std::abs(distance) <= DragThreshold)
        return false;

    const auto self = KeepAlive(this);
    if (!std::exchange(dragging, true))
        owner->GetScrollArea()->ResetInputStateOfChildren();
    lastPosition = Along(mouse, axis);
    Scroll(distance);
    return false;
}

bool ScrollNode::OnMouseLeftUp(const MouseMessageData& mouse)
{
    dragging = dragging && pressed;
    pressed = false;
    if (dragging)
        velocity = GetFlickSpeed(Along(mouse, axis) - pressPosition, GetMonotonicMs() - pressTime);
    return dragging;
}

bool ScrollNode::OnMouseWheel(const ScrollMessageData& wheel)
{
    // A wheel only turns one way, which serves either axis.
    if (const SmartPtr<ScrollPanel> owner = panel.Lock())
        Scroll(wheel.wheel ? wheel.y * owner->GetScrollTickDistance() : Along(wheel, axis));
    return true;
}

} // namespace QV
