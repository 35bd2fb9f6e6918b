#include "engine/ui/controls/Tooltip.h"

#include "engine/core/iGameWindow.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/controls/Dialog.h"
#include "engine/ui/controls/NodeFromLua.h"
#include "engine/ui/input/InputHandler.h"

#include <algorithm>

namespace QV
{

namespace
{

// The distances that keep the box clear of the cursor's picture.
constexpr float GapBelowPointer = 24;
constexpr float GapRightOfPointer = 16;
constexpr float GapLeftOfPointer = 2;
constexpr float BoxMargin = 3;

/// Below the pointer where there is room, else beside it, and always on the screen.
PointF FindPlace(const PointF& pointer, const PointF& size, const PointF& screen)
{
    PointF place(pointer.x, pointer.y + GapBelowPointer);
    const bool beside = place.y + size.y > screen.y;
    if (beside)
        place = {pointer.x + GapRightOfPointer, std::min(pointer.y, screen.y - size.y)};
    if (place.x + size.x > screen.x)
        place.x = beside ? pointer.x - size.x - GapLeftOfPointer : screen.x - size.x;
    return place;
}

} // namespace

Tooltip::Tooltip() : Tooltip(GetServices().gameTree, DefaultShowDelayMs, DefaultRemoveDelayMs) {}

Tooltip::Tooltip(GameNode* root, int showDelayMs, int removeDelayMs, const SmartPtr<Sprite>& renderer)
    : iTask("Tooltip"), renderer(renderer), root(root), showDelay(showDelayMs), removeDelay(removeDelayMs)
{
}

Tooltip::~Tooltip()
{
    if (renderer)
        renderer->SetObsolete(true);
}

void Tooltip::RegisterLuaClass(LuaState* state)
{
    LuaClass<Tooltip>(state, "Tooltip");
}

void Tooltip::Setup(const LuaVar& description)
{
    iInputListener::Setup(description);
    if (const LuaVar rendererDescription = description["renderer"]; rendererDescription.IsTable())
        SetRenderer(CreateNode<Sprite>(rendererDescription));
    description.Read("showDelay", showDelay);
    description.Read("removeDelay", removeDelay);
}

void Tooltip::SetRenderer(const SmartPtr<Sprite>& sprite)
{
    if (sprite == renderer)
        return;
    if (renderer)
        renderer->SetObsolete(true);
    renderer = sprite;
    AttachRenderer();
}

void Tooltip::AttachRenderer()
{
    const SmartPtr<GameNode> tree = root.Lock();
    if (!tree || !renderer)
        return;
    renderer->SetVisible(false);
    tree->AddChild(renderer.Get());
}

void Tooltip::Start()
{
    AttachRenderer();
    if (InputHandler* input = GetServices().inputHandler)
        input->AddListener(this);
}

bool Tooltip::OnMouseMove(const MouseMessageData& mouse)
{
    pointer = mouse.GetPosition();
    return false;
}

void Tooltip::Update(int ms)
{
    const SmartPtr<GameNode> tree = root.Lock();
    const SmartPtr<Sprite> hovered = renderer && tree ? FindHovered(*tree, nullptr) : nullptr;
    if (!hovered)
    {
        current.Reset();
        if (renderer)
            renderer->SetVisible(false);
        return;
    }

    if (current.Lock() != hovered)
        BeginWaiting(*hovered);
    else if (showCountdown > 0)
    {
        showCountdown -= ms;
        if (showCountdown <= 0)
            Place();
    }

    const bool showing = showCountdown <= 0 && removeCountdown > 0;
    renderer->SetVisible(showing);
    if (showing)
        removeCountdown -= ms;
}

Sprite* Tooltip::FindHovered(GameNode& node, Sprite* hoveredBeneath) const
{
    if (node.IsObsolete() || !node.IsVisible())
        return hoveredBeneath;

    Sprite* hovered = hoveredBeneath;
    if (node.HasTooltip() && node.IsInside(pointer.x, pointer.y))
        hovered = dynamic_cast<Sprite*>(&node);
    else if (hovered && dynamic_cast<const Dialog*>(&node))
        hovered = nullptr;

    for (GameNode* child = node.GetFirstChild(); child; child = child->GetSibling())
        hovered = FindHovered(*child, hovered);
    return hovered;
}

void Tooltip::BeginWaiting(Sprite& hovered)
{
    current = &hovered;
    showCountdown = showDelay;
    removeCountdown = removeDelay;
    renderer->SetTooltip(hovered.GetTooltip());

    // Scenes that joined the tree after the renderer would otherwise cover it.
    if (GameNode* parent = renderer->GetParent(); parent && renderer->GetSibling())
        parent->AddChild(renderer.Get());
}

void Tooltip::Place()
{
    const iGameWindow* window = GetServices().window;
    if (!window)
        return;

    const PointF size = renderer->GetSize() + PointF(BoxMargin, BoxMargin);
    const PointF place = FindPlace(pointer, size, {window->GetUnitWidth(), window->GetUnitHeight()});
    renderer->SetLocation(place.x, place.y);
}

} // namespace QV
