#include "engine/ui/controls/Dialog.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/iGameWindow.h"
#include "engine/core/messages/MessageData.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/AnimTree.h"
#include "engine/ui/controls/NodeFromLua.h"
#include "engine/ui/controls/iDialogHost.h"

#include <algorithm>
#include <cmath>

namespace QV
{

namespace
{

PointF GetScreenSize(const iGameWindow& window)
{
    return {window.GetUnitWidth(), window.GetUnitHeight()};
}

eTraverseResult LayOut(GameNode* node)
{
    node->Layout();
    return eTraverseResult::Continue;
}

eTraverseResult RoundPosition(GameNode* node)
{
    if (GraphicsSettings* settings = node->GetGraphicsSettings())
        settings->SetRoundPos(true);
    return eTraverseResult::Continue;
}

} // namespace

Dialog::Dialog() : components(MakeSmart<Layer>())
{
    SetChildrenInputActive(false);
    SetModal(true);
    SetLuaClass("Dialog");
}

Dialog::~Dialog() = default;

void Dialog::Reset()
{
    Sprite::Reset();
    iInputListener::ResetListener();
    autoCenter = false;
    autoEnlarge = true;
    minWidth = NoMinimum;
    minHeight = NoMinimum;
    coverColor = NoCover;
}

void Dialog::Show()
{
    const auto self = KeepAlive(this);
    AttachComponents();
    ApplyAutoCenter();
    if (GetLuaField("centerOnScreen"))
        CenterOnScreen(GetScaledSize().x, GetScaledSize().y);

    SetChildrenInputActive(true);
    CallHook("onShow");
    dialogState = State::Shown;
    OnShow();
    Traverse(LayOut);
}

void Dialog::Close()
{
    Leave("onClose", &Dialog::OnClosed);
}

void Dialog::Hide()
{
    Leave("onHide", &Dialog::OnHidden);
}

void Dialog::Leave(const char* hook, void (Dialog::*nativeHook)())
{
    const auto self = KeepAlive(this);
    dialogState = State::Closed;
    SetChildrenInputActive(false);
    CallHook(hook);
    (this->*nativeHook)();
}

void Dialog::RemoveFromScene()
{
    const AnimTree* tree = AnimTree::Get();
    if (auto* scene = dynamic_cast<iDialogHost*>(tree ? tree->GetCurrentScene() : nullptr))
    {
        const auto self = KeepAlive(this);
        scene->RemoveDialog(this);
    }
}

void Dialog::AttachComponents()
{
    if (!components->GetParent())
        AddChild(components.Get());
}

void Dialog::AddComponent(const SmartPtr<GameNode>& node, bool connectCommands)
{
    if (!node)
        return;
    components->AddChild(node.Get());
    if (connectCommands)
        ApplyToSubtree(node.Get());
}

void Dialog::AddComponents(const LuaVar& descriptions, bool connectCommands)
{
    const auto self = KeepAlive(this);
    for (const auto& [key, description] : descriptions)
        AddComponent(CreateNode(description), connectCommands);
}

void Dialog::Layout()
{
    const auto self = KeepAlive(this);
    BorderSprite::Layout();
    if (roundAllPositions)
        Traverse(RoundPosition);
    ApplyAutoCenter();
}

void Dialog::SetWidth(float width)
{
    if (width == minWidth)
        return;
    minWidth = width;
    SetSize(width, GetHeight());
}

void Dialog::SetHeight(float height)
{
    if (height == minHeight)
        return;
    minHeight = height;
    SetSize(GetWidth(), height);
}

void Dialog::SetCenterOffsetX(float offset)
{
    dialogCenterOffset.x = offset;
    ApplyAutoCenter();
}

void Dialog::SetCenterOffsetY(float offset)
{
    dialogCenterOffset.y = offset;
    ApplyAutoCenter();
}

void Dialog::ApplyAutoCenter()
{
    if (!autoCenter)
        return;

    PointF topLeft = FindCenteredTopLeft();
    if (GetParent())
        topLeft = GetParent()->ToLocal(topLeft.x, topLeft.y);
    const PointF location = topLeft + GetAnchorOffset() + dialogCenterOffset;
    SetLocation(location.x, location.y);
}

PointF Dialog::FindCenteredTopLeft()
{
    const iGameWindow* window = GetServices().window;
    if (!window)
        return {};

    // The dialog's own scale is left out, because it is often in the middle of an animation.
    const PointF ownScale = GetScale();
    SetScale(1);
    const PointF sizeOnScreen = GetScreenBottomRight() - GetScreenTopLeft();
    SetScale(ownScale);
    return (GetScreenSize(*window) - sizeOnScreen) / 2;
}

void Dialog::CenterOnScreen(float width, float height)
{
    const iGameWindow* window = GetServices().window;
    if (!window || width == 0 || height == 0)
        return;

    const PointF topLeft = (GetScreenSize(*window) - PointF(width, height)) / 2;
    SetLocation(std::floor(topLeft.x), std::floor(topLeft.y));
}

void Dialog::ScaleToFillScreen()
{
    const iGameWindow* window = GetServices().window;
    if (!window || GetWidth() == 0 || GetHeight() == 0 || window->GetPixelsPerUnit() <= 0)
        return;

    const float pixelsPerOwnUnit = std::max(static_cast<float>(window->GetClientWidth()) / GetWidth(),
                                            static_cast<float>(window->GetClientHeight()) / GetHeight());
    SetScale(pixelsPerOwnUnit / window->GetPixelsPerUnit());
}

void Dialog::Render(Graphics& graphics)
{
    PreRender();
    if (coverColor.a > 0)
        RenderCover(graphics);
    BorderSprite::Render(graphics);
}

void Dialog::RenderCover(Graphics& graphics) const
{
    const iGameWindow* window = GetServices().window;
    if (!window)
        return;

    // Without a transform the rectangle is in pixels. It reaches far beyond the screen on every side.
    const PointF screen = GetScreenSize(*window) * std::max(window->GetPixelsPerUnit(), 1.0f);
    graphics.ResetSettings();
    graphics.SetColor(coverColor.WithAlphaScaled(GetAlpha()));
    graphics.PushTransformRaw(Matrix3x3::Identity);
    graphics.FillRect({-screen.x, -screen.y, 4 * screen.x, 4 * screen.y});
    graphics.PopTransform();
}

void Dialog::CallMouseHook(const char* hook, const MouseMessageData& mouse)
{
    // Scripts expect a flag and a number after the position; a mouse has no use for either.
    CallHook(hook, mouse.x, mouse.y, false, 0);
}

bool Dialog::OnMouseMove(const MouseMessageData& mouse)
{
    CallMouseHook("onMouseMoved", mouse);
    return false;
}

bool Dialog::OnMouseLeftDown(const MouseMessageData& mouse)
{
    const auto self = KeepAlive(this);
    CallMouseHook("onMouseLeftDown", mouse);
    return Sprite::IsInside(mouse.x, mouse.y);
}

bool Dialog::OnMouseLeftUp(const MouseMessageData& mouse)
{
    CallMouseHook("onMouseLeftUp", mouse);
    return false;
}

bool Dialog::OnMouseRightDown(const MouseMessageData& mouse)
{
    CallMouseHook("onMouseRightDown", mouse);
    return false;
}

bool Dialog::OnMouseRightUp(const MouseMessageData& mouse)
{
    CallMouseHook("onMouseRightUp", mouse);
    return false;
}

} // namespace QV
