#include "source/utils/SwipeSprite.h"

#include "engine/core/messages/MessageData.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"
#include "source/game/level/WindowSize.h"
#include "source/utils/BiggerButton.h"

#include <algorithm>
#include <cmath>

using namespace QV;

namespace
{

constexpr int GlideMs = 600;
constexpr float DragThreshold = 10;
/// Within this distance of its place an item counts as resting.
constexpr float RestTolerance = 20;
/// In units per ms.
constexpr float FlickSpeed = 0.8f;

enum DotFrame
{
    PlainDot,
    ActiveDot,
    DisabledDot,
};

SmartPtr<BiggerButton> CreateArrow(const char* name, KeyCode key)
{
    const auto button = MakeSmart<BiggerButton>();
    button->SetName(name);
    button->AddFireKey(key);
    button->SetVisible(false);
    return button;
}

} // namespace

SwipeSprite::SwipeSprite()
    : content(MakeSmart<Sprite>()), leftButton(CreateArrow("left", KeyCode::Left)),
      rightButton(CreateArrow("right", KeyCode::Right))
{
    SetLuaClass("SwipeSprite");
    rightButton->SetAnchorType(Anchor::TopRight);
    AddChildShared(leftButton);
    AddChildShared(rightButton);
}

SwipeSprite::~SwipeSprite() = default;

void SwipeSprite::RegisterLuaClass(LuaState* state)
{
    LuaClass<SwipeSprite, Sprite>(state, "SwipeSprite")
        .Property("activeItem", &SwipeSprite::activeItem,
                  [](SwipeSprite& self, int index) { self.SetActiveItem(index, false); })
        .Property("sceneWidth", &SwipeSprite::sceneWidth, &SwipeSprite::SetSceneWidth)
        .Property("itemSpacing", &SwipeSprite::itemSpacing)
        .Setter("visibleLeftX", &SwipeSprite::visibleLeftX)
        .Setter("visibleRightX", &SwipeSprite::visibleRightX)
        .Setter("buttonsY",
                [](SwipeSprite& self, float buttonsY) {
                    self.leftButton->SetY(buttonsY);
                    self.rightButton->SetY(buttonsY);
                })
        .Setter("rubberBand", &SwipeSprite::rubberBand)
        .Getter("itemParent", &SwipeSprite::GetContent);
}

void SwipeSprite::Setup(const LuaVar& description)
{
    Sprite::Setup(description);
    description.Read("childWidth", childWidth);
    description.Read("maySwipe", maySwipe);
    SetupButtons(description);
    content->SetLocation(GetX(), description.Get("contentY", GetY()));
}

void SwipeSprite::SetupButtons(const LuaVar& description)
{
    description.Read("buttonsX", buttonsX);
    SetSceneWidth(sceneWidth);

    for (BiggerButton* button : {leftButton.Get(), rightButton.Get()})
    {
        description.Apply("downScale", button, &Button::SetDownScale);
        description.Apply("highlightAlpha", button, &Button::SetHighlightAlpha);
        description.Apply(button->GetName() + "Image", button, &Sprite::SetImageById);
        if (utf8string sound; description.Read("clickSound", sound))
            button->SetSoundId("click", sound);
    }
}

void SwipeSprite::SetSceneWidth(float width)
{
    sceneWidth = width;
    leftButton->SetX(buttonsX);
    rightButton->SetX(sceneWidth - buttonsX);
}

void SwipeSprite::AddItem(const SmartPtr<GameNode>& node, const SmartPtr<Sprite>& dot)
{
    items.push_back({node, dot});
    content->AddChildShared(node);
    Refresh();
}

void SwipeSprite::AddDivider(const SmartPtr<Sprite>& divider)
{
    dividers.push_back(divider);
    content->AddChildShared(divider);
    Refresh();
}

float SwipeSprite::RestX(int index) const
{
    if (items.empty())
        return 0;

    index = std::clamp(index, 0, GetItemCount() - 1);
    const float width = childWidth != 0 ? childWidth : items[index].GetWidth();
    const float position = itemSpacing != 0 ? static_cast<float>(index) * itemSpacing : items[index].GetLeft();
    return GetX() + sceneWidth / 2 - (width / 2 + position) * content->GetScaleX();
}

int SwipeSprite::LastEnabledItem() const
{
    int index = GetItemCount() - 1;
    while (index > 0 && !items[index].enabled)
        --index;
    return std::max(index, 0);
}

int SwipeSprite::NearestItem(float contentX) const
{
    const auto distance = [&](int index) { return std::abs(RestX(index) - contentX); };
    int nearest = NoItem;
    for (int index = 0; index < GetItemCount(); ++index)
    {
        if (items[index].enabled && (nearest == NoItem || distance(index) < distance(nearest)))
            nearest = index;
    }
    return nearest;
}

void SwipeSprite::SetActiveItem(int index, bool animated)
{
    if (itemFilter && !itemFilter(index))
        return;

    const int previous = std::exchange(activeItem, index);
    startX = animated ? content->GetX() : RestX(index);
    if (!animated)
        ScrollTo(startX);
    animationTime = 0;
    RestackItems();
    Refresh();

    if (onActiveItemChanged)
        onActiveItemChanged(previous, animated);
}

void SwipeSprite::ScrollTo(float contentX)
{
    content->SetX(contentX);

    const float viewRight = visibleLeftX == visibleRightX ? GetWindowSize().x : visibleRightX;
    const float contentScale = content->GetScaleX() != 0 ? content->GetScaleX() : 1;
    for (Item& item : items)
    {
        const float left = item.node->GetScreenX() / contentScale;
        item.inView = left + item.GetWidth() >= visibleLeftX && left <= viewRight;
        item.node->SetVisible(item.enabled && item.inView);
    }
}

void SwipeSprite::Refresh()
{
    leftButton->SetVisible(false);
    rightButton->SetVisible(false);
    const PointF dividerOffset = ToPoint(GetLuaTable().GetField("dividerOffset"));

    const Item* previous = nullptr;
    std::size_t placed = 0;
    for (int index = 0; index < GetItemCount(); ++index)
    {
        Item& item = items[index];
        item.enabled = !itemFilter || itemFilter(index);
        item.node->SetVisible(item.enabled && item.inView);
        item.ShowDot(index == activeItem);

        Sprite* divider = previous && placed <= dividers.size() ? dividers[placed - 1].Get() : nullptr;
        if (divider)
            divider->SetVisible(item.enabled);
        if (!item.enabled)
            continue;

        const float previousRight = previous ? previous->GetRight() : 0;
        item.node->SetX(itemSpacing != 0 ? static_cast<float>(placed) * itemSpacing : previousRight);
        if (divider)
            divider->SetLocation((previousRight + item.node->GetX()) / 2 + dividerOffset.x, dividerOffset.y);
        if (index != activeItem)
            (index < activeItem ? leftButton : rightButton)->SetVisible(true);
        previous = &item;
        ++placed;
    }
}

void SwipeSprite::Item::ShowDot(bool active) const
{
    if (!dot)
        return;
    const bool showsDisabled = !enabled && (!dot->GetImage() || dot->GetFrameCount() > DisabledDot);
    dot->SetFrame(active ? ActiveDot : showsDisabled ? DisabledDot : PlainDot);
}

void SwipeSprite::RestackItems()
{
    const float centre = GetScreenX() + sceneWidth / 2;
    std::vector<Item> stack = items;
    std::ranges::stable_sort(stack, std::greater(), [centre](const Item& item) {
        return std::abs(item.node->GetScreenX() + item.GetWidth() / 2 - centre);
    });

    for (const Item& item : stack)
        content->AddChildShared(item.node);
    for (const SmartPtr<Sprite>& divider : dividers)
        content->AddChildShared(divider);
}

int SwipeSprite::GetGlideDuration() const
{
    return durationOverride > 0 ? durationOverride : GlideMs;
}

void SwipeSprite::Tick(int ms)
{
    const float contentX = content->GetX();
    SetChildrenInputActive(std::abs(RestX(NearestItem(contentX)) - contentX) < RestTolerance);

    const bool heldAtRest = pressed && animationTime >= GetGlideDuration();
    if (!dragging && !heldAtRest)
        Glide(ms);

    if (const iGameWindow* window = GetServices().window; dragging && window && ms > 0)
    {
        const float mouseX = window->GetMousePosition().x;
        velocity = (std::exchange(lastMouseX, mouseX) - mouseX) / static_cast<float>(ms);
    }
}

void SwipeSprite::Glide(int ms)
{
    const int duration = GetGlideDuration();
    if (animationTime < duration)
    {
        animationTime = std::min(animationTime + ms, duration);
        if (animationTime == duration)
        {
            easeOut = false;
            durationOverride = -1;
            // An override may have been shorter than the usual glide, which must not go on from there.
            animationTime = std::max(duration, GlideMs);
            startX = content->GetX();
        }
    }
    else if (const int nearest = NearestItem(content->GetX()); nearest != activeItem)
    {
        SetActiveItem(nearest, true);
    }

    const float t = std::clamp(static_cast<float>(animationTime) / static_cast<float>(duration), 0.0f, 1.0f);
    const float share = easeOut ? 1 - (t - 1) * (t - 1) : (3 - 2 * t) * t * t;
    ScrollTo(std::lerp(startX, RestX(activeItem), share));
}

void SwipeSprite::GlideTo(int index)
{
    animationTime = 0;
    easeOut = false;
    SetActiveItem(std::clamp(index, 0, LastEnabledItem()), true);
}

bool SwipeSprite::HandleCommand(const utf8string& command, BaseObject* sender)
{
    const auto* dot = dynamic_cast<const GameNode*>(sender);
    if (command == "left")
        GlideTo(activeItem - 1);
    else if (command == "right")
        GlideTo(activeItem + 1);
    else if (command == "dot" && dot)
        GlideTo(dot->GetTag());
    else
        return false;
    return true;
}

float SwipeSprite::ScaleOverhang(float contentX, float factor) const
{
    const float first = RestX(0);
    const float last = RestX(LastEnabledItem());
    if (contentX > first)
        return first + (contentX - first) * factor;
    return contentX < last ? last + (contentX - last) * factor : contentX;
}

void SwipeSprite::ResetInputState()
{
    pressed = false;
    dragging = false;
    // The glide starts anew from where the row stands.
    startX = content->GetX();
    animationTime = 0;
}

bool SwipeSprite::OnMouseLeftDown(const MouseMessageData& mouse)
{
    if (!TakesMouse())
        return false;

    pressed = true;
    dragging = false;
    downX = mouse.x;
    if (animationTime >= GetGlideDuration())
    {
        animationTime = 0;
        easeOut = false;
    }
    return false;
}

bool SwipeSprite::OnMouseMove(const MouseMessageData& mouse)
{
    if (!TakesMouse())
        return false;

    if (pressed && !dragging && std::abs(downX - mouse.x) > DragThreshold)
    {
        dragging = true;
        dragStartMouseX = mouse.x;
        lastMouseX = downX;
        velocity = 0;
        dragOrigin = ScaleOverhang(content->GetX(), rubberBand != 0 ? 1 / rubberBand : 0);
        content->ResetInputStateOfChildren();
    }
    if (dragging)
        ScrollTo(ScaleOverhang(mouse.x - dragStartMouseX + dragOrigin, rubberBand));
    Refresh();
    return false;
}

int SwipeSprite::FindFlickTarget() const
{
    // A flick against the way that the row was dragged only takes the drag back.
    const bool forward = velocity > 0;
    const float offset = content->GetX() - RestX(activeItem);
    if (std::abs(offset) >= RestTolerance && forward != (offset < 0))
        return activeItem;
    return activeItem + (forward ? 1 : -1);
}

bool SwipeSprite::OnMouseLeftUp(const MouseMessageData& /*mouse*/)
{
    if (!TakesMouse())
        return false;

    pressed = false;
    if (!std::exchange(dragging, false))
        return false;

    content->ResetInputStateOfChildren();
    const bool flicked = std::abs(velocity) > FlickSpeed;
    startX = content->GetX();
    GlideTo(flicked ? FindFlickTarget() : NearestItem(startX));
    easeOut = flicked;
    return true;
}
