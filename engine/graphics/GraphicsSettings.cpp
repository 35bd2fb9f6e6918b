#include "engine/graphics/GraphicsSettings.h"

#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Renderer.h"

#include <cmath>

namespace QV
{
namespace
{

bool IsNegligible(float value)
{
    constexpr float Tolerance = 0.001f;
    return std::abs(value) <= Tolerance;
}

/// How far a node has to move for the centre of its shape to stay put when it is scaled about its anchor.
float GetAspectShift(float anchor, float size, float factor)
{
    return (anchor - size / 2) * (factor - 1);
}

/// Anchors compare by their type, and custom ones by their point too; a change of the rounding changes the setting.
bool IsSameSetting(const Anchor& current, const Anchor& wanted)
{
    return current == wanted && current.roundDown == wanted.roundDown;
}

} // namespace

void GraphicsSettings::CopyFrom(const GraphicsSettings& source)
{
    skew = source.skew;
    scale = source.scale;
    rotation = source.rotation;
    anchor = source.anchor;
    pivot = source.pivot;
    pivotLinked = source.pivotLinked;
    aspectRatioCorrected = source.aspectRatioCorrected;

    color = source.color;
    tileRect = source.tileRect;
    flipHorizontal = source.flipHorizontal;
    flipVertical = source.flipVertical;
    blendMode = source.blendMode;
    drawStyle = source.drawStyle;
    flags = source.flags;
    SetImageFrame(source.frame);
    shaderA = source.shaderA;
    shaderB = source.shaderB;
    shape = source.shape;
    MarkTransformDirty();
}

void GraphicsSettings::ResetSettings()
{
    *this = GraphicsSettings();
}

void GraphicsSettings::SetColor(const Color& value)
{
    color = value;
}

void GraphicsSettings::SetColorRGB(const Color& value)
{
    color.SetRGB(value);
}

void GraphicsSettings::SetColor32(uint32_t argb)
{
    color.SetARGB(argb);
}

void GraphicsSettings::SetAlpha(float alpha)
{
    color.a = alpha;
}

void GraphicsSettings::SetTileRect(const RectF& rect)
{
    tileRect = rect;
}

void GraphicsSettings::SetFlipHorizontal(bool flip)
{
    flipHorizontal = flip;
}

void GraphicsSettings::SetFlipVertical(bool flip)
{
    flipVertical = flip;
}

void GraphicsSettings::SetBlendMode(BlendMode mode)
{
    blendMode = mode;
}

bool GraphicsSettings::SetFlag(eGraphicsSettingsFlag flag, bool on)
{
    const bool wasSet = HasFlag(flag);
    const auto bit = static_cast<uint32_t>(flag);
    flags = on ? flags | bit : flags & ~bit;
    return wasSet;
}

void GraphicsSettings::SetImageFrame(const std::shared_ptr<ImageFrame>& value)
{
    frame = value;
}

int GraphicsSettings::GetFrameWidth() const
{
    return frame ? frame->GetWidth() : 0;
}

int GraphicsSettings::GetFrameHeight() const
{
    return frame ? frame->GetHeight() : 0;
}

void GraphicsSettings::SetShapeRect(const RectF& rect)
{
    if (shape)
        shape->SetRectangle(rect);
    else
        shape.emplace(rect);
}

void GraphicsSettings::SetTransformValue(float& member, float value)
{
    if (member == value)
        return;
    member = value;
    MarkTransformDirty();
}

void GraphicsSettings::SetSkewX(float value)
{
    SetTransformValue(skew.x, value);
}

void GraphicsSettings::SetSkewY(float value)
{
    SetTransformValue(skew.y, value);
}

void GraphicsSettings::SetScaleX(float value)
{
    SetTransformValue(scale.x, value);
}

void GraphicsSettings::SetScaleY(float value)
{
    SetTransformValue(scale.y, value);
}

void GraphicsSettings::SetScale(const PointF& value)
{
    SetScaleX(value.x);
    SetScaleY(value.y);
}

void GraphicsSettings::SetScale(float value)
{
    SetScaleX(value);
    SetScaleY(value);
}

void GraphicsSettings::SetRotation(float radians)
{
    SetTransformValue(rotation, radians);
}

void GraphicsSettings::SetAspectRatioCorrected(bool corrected)
{
    aspectRatioCorrected = corrected;
    MarkTransformDirty();
}

void GraphicsSettings::SetAnchorType(Anchor::Type type)
{
    const auto width = static_cast<float>(GetFrameWidth());
    const auto height = static_cast<float>(GetFrameHeight());
    anchor.type = type;
    ResolveAnchor(width, height);
    if (pivotLinked)
    {
        pivot.type = type;
        ResolvePivot(width, height);
    }
}

void GraphicsSettings::SetAnchor(const Anchor& value)
{
    if (IsSameSetting(anchor, value))
        return;
    anchor = value;
    if (pivotLinked)
        pivot = value;
    MarkTransformDirty();
}

void GraphicsSettings::SetAnchorPosition(float x, float y)
{
    if (anchor != Anchor(x, y))
        GraphicsSettings::SetAnchor(Anchor(x, y));
}

void GraphicsSettings::ResolveAnchor(float width, float height)
{
    anchor.Resolve(width, height);
    MarkTransformDirty();
}

void GraphicsSettings::SetPivotType(Anchor::Type type)
{
    pivotLinked = false;
    pivot.type = type;
    ResolvePivot(static_cast<float>(GetFrameWidth()), static_cast<float>(GetFrameHeight()));
}

void GraphicsSettings::SetPivot(const Anchor& value)
{
    if (!pivotLinked && IsSameSetting(pivot, value))
        return;
    pivotLinked = false;
    pivot = value;
    MarkTransformDirty();
}

void GraphicsSettings::SetPivotPosition(float x, float y)
{
    if (pivotLinked || pivot != Anchor(x, y))
        GraphicsSettings::SetPivot(Anchor(x, y));
}

void GraphicsSettings::ResolvePivot(float width, float height)
{
    pivot.Resolve(width, height);
    MarkTransformDirty();
}

void GraphicsSettings::SetPivotLinked(bool linked)
{
    pivotLinked = linked;
}

GraphicsSettings::Placement GraphicsSettings::GetPlacement() const
{
    Placement placement{{GetOffsetX(), GetOffsetY()}, scale};
    const Renderer* renderer = aspectRatioCorrected ? GetServices().renderer : nullptr;
    if (!renderer)
        return placement;

    const PointF factor = renderer->GetAspectScale();
    placement.scale = {scale.x * factor.x, scale.y * factor.y};
    if (shape)
    {
        placement.position += {GetAspectShift(anchor.x, shape->GetBounds().width, factor.x),
                               GetAspectShift(anchor.y, shape->GetBounds().height, factor.y)};
    }
    return placement;
}

bool GraphicsSettings::IsNeutral(const Placement& placement) const
{
    return IsNegligible(placement.position.x) && IsNegligible(placement.position.y) && IsNegligible(skew.x) &&
           IsNegligible(skew.y) && IsNegligible(placement.scale.x - 1) && IsNegligible(placement.scale.y - 1) &&
           IsNegligible(PositiveFmod(rotation, TwoPi));
}

PointF GraphicsSettings::GetPivotOffset() const
{
    return pivot.GetPoint() - anchor.GetPoint();
}

void GraphicsSettings::UpdateTransform() const
{
    if (!transformDirty)
        return;

    const Placement at = GetPlacement();
    isTransformed = !IsNeutral(at);
    if (isTransformed)
        transform.SetTransform(at.position.x, at.position.y, GetPivotOffset(), rotation, at.scale.x, at.scale.y, skew.x,
                               skew.y);
    else
        transform = Matrix3x3::Identity;
    transformDirty = false;
    inverseDirty = true;
}

bool GraphicsSettings::IsTransformed() const
{
    UpdateTransform();
    return isTransformed;
}

const Matrix3x3& GraphicsSettings::GetLocalTransform() const
{
    UpdateTransform();
    return transform;
}

const Matrix3x3& GraphicsSettings::GetLocalInverseTransform() const
{
    if (!IsTransformed())
        return Matrix3x3::Identity;

    if (inverseDirty)
    {
        const Placement at = GetPlacement();
        inverseTransform.SetInverseTransform(at.position.x, at.position.y, GetPivotOffset(), rotation, at.scale.x,
                                             at.scale.y, skew.x, skew.y);
        inverseDirty = false;
    }
    return inverseTransform;
}

bool GraphicsSettings::ApplyTransform(Matrix3x3& matrix) const
{
    if (IsTransformed())
        matrix *= transform;

    const bool shifted = !IsNegligible(anchor.x) || !IsNegligible(anchor.y);
    if (shifted)
        matrix.Translate(-anchor.x, -anchor.y);
    return isTransformed || shifted;
}

} // namespace QV
