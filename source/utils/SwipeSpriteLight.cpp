#include "source/utils/SwipeSpriteLight.h"

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/messages/Message.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/script/LuaClass.h"
#include "source/cm/level/NodeSearch.h"
#include "source/game/level/WindowSize.h"

#include <algorithm>
#include <cmath>

using namespace QV;

namespace
{

constexpr float DefaultStops[] = {1024, 3072, 5120, 7168, 9216, 11264};
constexpr float DefaultLimitMin = -10240;
constexpr float UnsetLimit = 99999;
constexpr float DragThresholdsPerWindow = 15;

// In units per frame
constexpr float SlowestScroll = 70;
constexpr float FlickSpeed = 40;
constexpr float SlowestCoasting = 0.9f;

constexpr float CoastingDecay = 0.9f;
constexpr float ApproachZone = 1000;
constexpr float ArrivalDistance = 1;

float Sign(float value)
{
    return static_cast<float>((value > 0) - (value < 0));
}

} // namespace

SwipeSpriteLight::SwipeSpriteLight()
{
    SetLuaClass("SwipeSpriteLight");
}

void SwipeSpriteLight::RegisterLuaClass(LuaState* state)
{
    LuaClass<SwipeSpriteLight, Sprite>(state, "SwipeSpriteLight");
}

void SwipeSpriteLight::Setup(const LuaVar& description)
{
    Sprite::Setup(description);
    needlePosition = GetWindowSize().x / 2;

    if (!description.GetField("stops").IsNil())
        SetupStops(description);
    else if (!description.GetField("stopsByMagic").IsNil())
        GetStopsFromChildren();

    if (stops.empty())
    {
        stops.assign(std::begin(DefaultStops), std::end(DefaultStops));
        scrollLimitMin = DefaultLimitMin;
        scrollLimitMax = 0;
    }

    if (MessageSender* sender = GetServices().messageSender)
        sender->AddListener(this);
    SetChildrenInputActive(false);
}

void SwipeSpriteLight::SetupStops(const LuaVar& description)
{
    stops.clear();
    for (const LuaVar& stop : description.GetField("stops").Items())
    {
        if (stop.IsNumber())
            stops.push_back(stop.ToFloat());
        else if (const Sprite* sprite = stop.IsString() ? FindChild<Sprite>(stop.ToString()) : nullptr)
            stops.push_back(sprite->GetCenterX());
    }

    scrollLimitMin = description.Get("scrollLimitMin", UnsetLimit);
    scrollLimitMax = description.Get("scrollLimitMax", -UnsetLimit);
    description.Read("needlePosition", needlePosition);

    if (scrollLimitMin >= UnsetLimit && scrollLimitMax <= -UnsetLimit && stops.size() >= 2)
    {
        scrollLimitMax = stops.front() - GetHalfStopSpacing();
        scrollLimitMin = stops.back() - GetHalfStopSpacing();
    }
}

void SwipeSpriteLight::GetStopsFromChildren()
{
    std::vector<SmartPtr<Sprite>> named = CollectDescendants<Sprite>(this, false);
    std::erase_if(named, [](const SmartPtr<Sprite>& child) { return child->GetName().empty(); });
    if (named.size() < 2)
        return;

    std::ranges::stable_sort(named, {}, [](const SmartPtr<Sprite>& child) { return child->GetX(); });
    stops.clear();
    for (const SmartPtr<Sprite>& child : named)
        stops.push_back(child->GetCenterX());

    scrollLimitMax = stops.front() - GetHalfStopSpacing();
    scrollLimitMin = (stops.back() + GetHalfStopSpacing()) / -2;
    targetStop = ClampStop(targetStop);
    QV_LOG_INFO("StopsFromChildren set: min/max: %f, %f", scrollLimitMin, scrollLimitMax);
}

void SwipeSpriteLight::Layout()
{
    Sprite::Layout();
    dragThreshold = GetWindowSize().x / DragThresholdsPerWindow;
}

void SwipeSpriteLight::OnMessage(const Message& message)
{
    if (message.id == MessageId::WindowResized)
        resyncRequested = true;
}

float SwipeSpriteLight::GetHalfStopSpacing() const
{
    return (stops.back() - stops.front()) / static_cast<float>(stops.size()) / 2;
}

int SwipeSpriteLight::ClampStop(int index) const
{
    return std::max(0, std::min(index, GetLastStop()));
}

float SwipeSpriteLight::ClampX(float value) const
{
    const float lowest = scrollLimitMin * GetScaleX();
    return lowest >= value ? lowest : std::min(value, scrollLimitMax * GetScaleX());
}

float SwipeSpriteLight::GetNeedleStopPosition() const
{
    const float needle = needlePosition + std::abs(GetX());
    for (std::size_t index = 1; index < stops.size(); ++index)
    {
        const float before = stops[index - 1] * GetScaleX();
        const float after = stops[index] * GetScaleX();
        if (needle <= after)
            return static_cast<float>(index - 1) + (after != before ? (needle - before) / (after - before) : 0);
    }
    return 0;
}

float SwipeSpriteLight::GetDistanceToTarget() const
{
    return stops.empty() ? 0 : std::abs(GetX() - needlePosition + stops[targetStop] * GetScaleX());
}

float SwipeSpriteLight::GetDirectionToTarget() const
{
    return Sign(GetNeedleStopPosition() - static_cast<float>(targetStop));
}

void SwipeSpriteLight::NotifyStop(int index, bool scrolling)
{
    if (stopCallback)
        stopCallback(index, scrolling);
}

void SwipeSpriteLight::ScrollToStop(int index, float speed)
{
    targetStop = ClampStop(index);
    scrollSpeed = std::max(speed, SlowestScroll);
    animating = true;
    stopped = false;
    NotifyStop(targetStop, true);
}

void SwipeSpriteLight::ScrollNext(float speed)
{
    ScrollToStop(targetStop + 1, speed);
}

void SwipeSpriteLight::ScrollPrevious(float speed)
{
    if (!IsAtFirstStop())
        ScrollToStop(targetStop - 1, speed);
}

void SwipeSpriteLight::JumpToStop(int index)
{
    if (index != CurrentStop)
        targetStop = ClampStop(index);
    SetX(ClampX(GetX() + GetDistanceToTarget() * GetDirectionToTarget()));
    NotifyStop(index, false);
}

void SwipeSpriteLight::Tick(int /*ms*/)
{
    if (!pressed && !dragging)
        Move();

    if (std::exchange(wasStopped, stopped) != stopped)
        CallHook(stopped ? "scrollStop" : "scrollStart", targetStop);

    if (std::exchange(resyncRequested, false))
        JumpToStop(targetStop);
}

void SwipeSpriteLight::Move()
{
    if (velocity != 0 && std::abs(velocity) < FlickSpeed)
        Coast();
    else if (moved)
        Snap();
    else if (animating)
        UpdateStopAnimation();
}

void SwipeSpriteLight::Coast()
{
    SetX(ClampX(GetX() + velocity));
    velocity *= CoastingDecay;
    if (std::abs(velocity) < SlowestCoasting)
        velocity = 0;
    stopped = false;
}

void SwipeSpriteLight::Snap()
{
    // A flick goes one stop further in its direction.
    ScrollToStop(Truncate(std::round(GetNeedleStopPosition() - Sign(velocity))), std::abs(velocity));
    moved = false;
}

void SwipeSpriteLight::UpdateStopAnimation()
{
    const float distance = GetDistanceToTarget();
    const float direction = GetDirectionToTarget();
    float step = scrollSpeed;

    if (scrollSpeed > distance && !eased)
    {
        animating = false;
        stopped = true;
    }
    else if (distance < ArrivalDistance)
    {
        eased = true;
        FinishApproach();
    }
    else if (distance < ApproachZone)
    {
        eased = true;
        const float share = distance / ApproachZone;
        step *= share * (2 - share);
    }

    // Never past the stop: a very fast flick would swing around it for ever.
    SetX(ClampX(GetX() + std::min(step, distance) * direction));
    if (scrollLimitMin > scrollLimitMax)
        FinishApproach();
}

void SwipeSpriteLight::FinishApproach()
{
    animating = false;
    stopped = true;
    if (stopCallback)
        eased = false;
    NotifyStop(targetStop, false);
}

bool SwipeSpriteLight::ForEachChildListener(const std::function<bool(iInputListener&)>& visit)
{
    const auto offer = [&visit](const SmartPtr<GameNode>& node) {
        auto* listener = dynamic_cast<iInputListener*>(node.Get());
        return listener && !node->IsObsolete() && node->IsVisible() && DynamicCast<Sprite>(node) && visit(*listener);
    };
    return std::ranges::any_of(GetChildren(), [&offer](const SmartPtr<GameNode>& child) {
        return offer(child) || std::ranges::any_of(child->GetChildren(), offer);
    });
}

bool SwipeSpriteLight::IsClippedAt(const PointF& screenPoint) const
{
    const std::shared_ptr<Fans_t> clip = GetClipShape();
    if (!clip || !clip->GetRect())
        return false;
    return !clip->GetRect()->Contains(GetParent() ? GetParent()->ToNodeLocal(screenPoint.x, screenPoint.y)
                                                  : screenPoint);
}

bool SwipeSpriteLight::OnMouseLeftDown(const MouseMessageData& mouse)
{
    if (IsClippedAt(mouse))
        return false;

    if (dragEnabled)
    {
        pressed = true;
        downX = mouse.x;
        lastX = mouse.x;
        downContentX = GetX();
    }
    ForEachChildListener([&mouse](iInputListener& child) { return child.OnMouseLeftDown(mouse); });
    return false;
}

void SwipeSpriteLight::Hover(const MouseMessageData& mouse)
{
    const bool clipped = IsClippedAt(mouse);
    ForEachChildListener([&](iInputListener& child) {
        if (clipped)
            child.ResetInputState();
        return !clipped && child.OnMouseMove(mouse);
    });
}

bool SwipeSpriteLight::OnMouseMove(const MouseMessageData& mouse)
{
    if (!pressed)
        Hover(mouse);
    if (!pressed || !dragEnabled)
        return false;

    const float offset = mouse.x - downX;
    if (!dragging && std::abs(offset) > dragThreshold)
    {
        dragging = true;
        stopped = false;
        ResetInputStateOfChildren();
    }
    else if (const float dragged = ClampX(downContentX + offset); dragging && dragged != GetX())
    {
        SetX(dragged);
        NotifyStop(targetStop, false);
    }

    velocity = mouse.x - std::exchange(lastX, mouse.x);
    moved = true;
    return dragging;
}

bool SwipeSpriteLight::OnMouseLeftUp(const MouseMessageData& mouse)
{
    pressed = false;
    if (std::exchange(dragging, false))
    {
        ResetInputStateOfChildren();
        return true;
    }
    ForEachChildListener([&mouse](iInputListener& child) { return child.OnMouseLeftUp(mouse); });
    return false;
}
