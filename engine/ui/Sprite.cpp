#include "engine/ui/Sprite.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Services.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/io/DataManager.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/scene/Modifier.h"

namespace QV
{

namespace
{

/// A box with no side longer than this has no size at all.
constexpr float SmallestSide = 0.001f;

} // namespace

Sprite::Sprite(float x, float y, const std::shared_ptr<Image>& image)
{
    SetLuaClass("Sprite");
    SetShapeRect({});
    Sprite::SetX(x);
    Sprite::SetY(y);
    Sprite::SetImage(image);
}

Sprite::Sprite(float x, float y, float width, float height) : Sprite(x, y)
{
    Sprite::SetSize(width, height);
}

Sprite::Sprite(const Sprite& other)
    : GameNode(other), GraphicsSettings(other), clipShape(other.clipShape), image(other.image), tooltip(other.tooltip),
      frameIndex(other.frameIndex), renderMask(other.renderMask), autoSize(other.autoSize),
      resetFrameOnSetImage(other.resetFrameOnSetImage), skipScreenshot(other.skipScreenshot)
{
    SetLuaClass("Sprite");
}

Sprite::~Sprite()
{
    // The modifiers let go while the drawing settings that they write to still exist.
    RemoveAllModifiers();
}

void Sprite::Reset()
{
    GameNode::Reset();
    ResetSettings();
    SetShapeRect({});
    clipShape.reset();
    image.reset();
    tooltip.reset();
    frameIndex = 0;
    autoSize = true;
    StopFrameAnimation();
}

void Sprite::StopFrameAnimation()
{
    if (const ModifierPtr animation = std::exchange(frameAnimation, nullptr))
        animation->SetCancelled(true);
}

void Sprite::SetImage(const std::shared_ptr<Image>& newImage)
{
    if (newImage == image)
        return;

    image = newImage;
    if (resetFrameOnSetImage)
        frameIndex = 0;
    else if (image)
        frameIndex = std::min(frameIndex, image->GetFrameCount() - 1);
    ShowCurrentFrame();
}

void Sprite::SetImageById(const utf8string& id)
{
    SetImage(LookUpImage(id));
}

void Sprite::SetFrame(int index)
{
    if (index == frameIndex)
        return;

    frameIndex = index;
    ShowCurrentFrame();
}

int Sprite::GetFrameCount() const
{
    return image ? image->GetFrameCount() : 1;
}

void Sprite::ShowCurrentFrame()
{
    SetImageFrame(image ? image->GetFrame(frameIndex) : nullptr);
}

void Sprite::SetImageFrame(const std::shared_ptr<ImageFrame>& newFrame)
{
    if (newFrame == GetImageFrame())
        return;

    GraphicsSettings::SetImageFrame(newFrame);
    if (autoSize)
        SizeToFrame();
}

void Sprite::UploadTexture()
{
    if (GetImageFrame() && GetImageFrame()->GetImageData())
        GetImageFrame()->GetImageData()->Upload();
}

void Sprite::FixSeamsWithUVOffset()
{
    if (GetShapeBounds().IsEmpty())
        return;

    const float insetU = 0.5f / GetWidth();
    const float insetV = 0.5f / GetHeight();
    GetShape()->SetTextureRect(insetU, insetV, 1 - insetU, 1 - insetV);
}

RectF Sprite::GetShapeBounds() const
{
    return GetShape() ? GetShape()->GetBounds() : RectF();
}

float Sprite::GetWidth() const
{
    return GetShapeBounds().width;
}

float Sprite::GetHeight() const
{
    return GetShapeBounds().height;
}

void Sprite::SetWidth(float width)
{
    SetSize(width, GetHeight());
}

void Sprite::SetHeight(float height)
{
    SetSize(GetWidth(), height);
}

void Sprite::SetSize(float width, float height)
{
    if (width == GetWidth() && height == GetHeight())
        return;

    if (width > SmallestSide || height > SmallestSide)
        SetShapeRect({0, 0, width, height});
    else
        SetShape(Quad());
    ResolveAnchor(GetWidth(), GetHeight());
    ResolvePivot(GetWidth(), GetHeight());
}

void Sprite::SizeToFrame()
{
    SetSize(static_cast<float>(GetFrameWidth()), static_cast<float>(GetFrameHeight()));
}

void Sprite::StretchToSize(float width, float height)
{
    autoSize = false;
    SetSizeTiled(width, height);
}

void Sprite::SetSizeTiled(float width, float height)
{
    if (width == GetWidth() && height == GetHeight())
        return;

    Sprite::SetSize(width, height);
    TileImageToSize();
}

void Sprite::TileImageToSize()
{
    const auto repeats = [](float side, int frameSide) { return frameSide != 0 ? side / frameSide : 1.0f; };
    SetTileRect({0, 0, repeats(GetWidth(), GetFrameWidth()), repeats(GetHeight(), GetFrameHeight())});
}

void Sprite::SetX(float value)
{
    if (value == GameNode::GetX())
        return;

    GameNode::SetX(value);
    MarkTransformDirty();
}

void Sprite::SetY(float value)
{
    if (value == GameNode::GetY())
        return;

    GameNode::SetY(value);
    MarkTransformDirty();
}

RectF Sprite::GetParentRect() const
{
    const RectF box = GetShapeBounds();
    return {GetX() + box.x, GetY() + box.y, box.width, box.height};
}

void Sprite::ResolveAnchorAndLinkedPivot()
{
    ResolveAnchor(GetWidth(), GetHeight());
    if (IsPivotLinked())
        ResolvePivot(GetWidth(), GetHeight());
}

void Sprite::SetAnchorType(Anchor::Type type)
{
    GraphicsSettings::SetAnchorType(type);
    ResolveAnchorAndLinkedPivot();
}

void Sprite::SetAnchor(const Anchor& value)
{
    GraphicsSettings::SetAnchor(value);
    ResolveAnchorAndLinkedPivot();
}

void Sprite::SetPivotType(Anchor::Type type)
{
    GraphicsSettings::SetPivotType(type);
    ResolvePivot(GetWidth(), GetHeight());
}

void Sprite::SetPivot(const Anchor& value)
{
    GraphicsSettings::SetPivot(value);
    ResolvePivot(GetWidth(), GetHeight());
}

void Sprite::MoveBy(GameNode& node, const PointF& offset)
{
    node.SetX(node.GetX() + offset.x);
    node.SetY(node.GetY() + offset.y);
}

void Sprite::RelocateAnchor(Anchor::Type type)
{
    const PointF before = GetAnchorOffset();
    SetAnchorType(type);
    MoveBy(*this, GetAnchorOffset() - before);
}

void Sprite::RelocateAnchorOffset(const Anchor& value)
{
    const PointF before = GetAnchorOffset();
    SetAnchor(value);
    MoveBy(*this, GetAnchorOffset() - before);
}

void Sprite::RelocateAnchorWithChildren(const Anchor& value)
{
    const PointF before = GetAnchorOffset();
    RelocateAnchorOffset(value);
    for (const SmartPtr<GameNode>& child : GetChildren())
        MoveBy(*child, before - GetAnchorOffset());
}

void Sprite::RelocatePivot(Anchor::Type type)
{
    const PointF before = PointF().Transformed(GetLocalTransform());
    SetPivotType(type);
    MoveBy(*this, before - PointF().Transformed(GetLocalTransform()));
}

void Sprite::RelocatePivotPoint(const Anchor& value)
{
    const PointF before = PointF().Transformed(GetLocalTransform());
    SetPivot(value);
    MoveBy(*this, before - PointF().Transformed(GetLocalTransform()));
}

bool Sprite::GetTransform(Matrix3x3& matrix) const
{
    if (!IsTransformed())
        return false;

    matrix = GetLocalTransform();
    return true;
}

bool Sprite::GetInverseTransform(Matrix3x3& matrix) const
{
    if (!IsTransformed())
        return false;

    matrix = GetLocalInverseTransform();
    return true;
}

PointF Sprite::Unflip(PointF point) const
{
    if (IsFlippedHorizontal())
        point.x = GetWidth() - point.x;
    if (IsFlippedVertical())
        point.y = GetHeight() - point.y;
    return point;
}

PointF Sprite::ToLocal(float screenX, float screenY) const
{
    return Unflip(ToNodeLocal(screenX, screenY) + GetAnchorOffset());
}

PointF Sprite::ToGlobal(float localX, float localY, bool includeSelf) const
{
    const PointF point = Unflip({localX, localY}) - GetAnchorOffset();
    return ToNodeGlobal(point.x, point.y, includeSelf);
}

Bounds Sprite::GetBoundingRect(const Matrix3x3& matrix) const
{
    Bounds bounds;
    if (GetShapeBounds().IsEmpty())
        return bounds;

    Matrix3x3 boxToTarget = matrix;
    ApplyTransform(boxToTarget);
    for (const Corner& corner : GetShape()->GetCorners())
    {
        const PointF point = corner.position.Transformed(boxToTarget);
        bounds.Include(point.x, point.y);
    }
    return bounds;
}

bool Sprite::IsInside(float screenX, float screenY) const
{
    return !GetShapeBounds().IsEmpty() && GetShape()->Contains(ToLocal(screenX, screenY));
}

void Sprite::Render(Graphics& graphics)
{
    graphics.CopyFrom(*this);
    graphics.Draw();
}

void Sprite::SetClipShape(const RectF& rect)
{
    if (!clipShape)
        clipShape = std::make_shared<Fans_t>();
    clipShape->SetShapeRect(rect);
}

void Sprite::SetSkipScreenshot(bool skip)
{
    skipScreenshot = skip;
    ToggleFlag();
}

void Sprite::ToggleFlag()
{
    renderMask = skipScreenshot ? renderMask & ~ScreenshotPass : AllRenderPasses;
}

void Sprite::SetTooltip(const utf8string& text)
{
    if (text.empty())
        tooltip.reset();
    else if (tooltip)
        *tooltip = text;
    else
        tooltip = std::make_shared<utf8string>(text);
}

void Sprite::SetTooltipById(const utf8string& textId)
{
    if (DataManager* data = GetServices().dataManager)
        SetTooltip(data->GetText(textId));
}

void Sprite::CallLuaHandler(const utf8string& handlerName)
{
    const auto self = KeepAlive(this);
    CallHook(handlerName, GetLuaTable().GetField("target"));
}

void Sprite::ApplyToSubtree(GameNode* root)
{
    if (!root)
        return;

    // Scripts can keep a button, or its handler, for longer than this sprite lives.
    const LuaVar forward(GetLuaTable().GetState(), [receiver = WeakPtr<Sprite>(this)](GameNode* source) {
        if (const SmartPtr<Sprite> sprite = receiver.Lock())
            sprite->ForwardCommand(source);
    });
    root->Traverse([&forward](GameNode* node) {
        if (LuaTableRef slot = node->GetOnClick(); slot.IsNil())
            slot = forward;
        return eTraverseResult::Continue;
    });
}

void Sprite::ForwardCommand(GameNode* source)
{
    // The script may release both nodes.
    const auto self = KeepAlive(this);
    const SmartPtr<GameNode> sender = WeakPtr<GameNode>(source).Lock();

    const utf8string command = source ? source->GetName() : utf8string();
    CallHook("handleCommand", command, source);
    HandleCommand(command, source);
}

} // namespace QV
