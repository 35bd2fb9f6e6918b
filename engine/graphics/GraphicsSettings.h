#pragma once

#include "engine/core/Color.h"
#include "engine/core/Interface.h"
#include "engine/core/geometry/Anchor.h"
#include "engine/core/geometry/Matrix3x3.h"
#include "engine/core/geometry/Quad.h"
#include "engine/graphics/BlendMode.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace QV
{

class ImageFrame;
class iShaderObject;
class LuaVar;

enum class eGraphicsSettingsFlag : uint32_t
{
    IgnoreParentsColor = 0x1,
    IgnoreParentsAlpha = 0x2,
    IgnoreParentsTransform = 0x4,
    IgnoreParentsShader = 0x10,
    ColorChildren = 0x200,
    AlphaChildren = 0x400,
    TransformChildren = 0x800,
    ShaderChildren = 0x2000,
    UseAlpha = 0x4000,
    RoundPos = 0x8000, ///< The final translation is rounded to whole pixels.
    NoClip = 0x10000,  ///< Drawn without regard to the clip region.
};

enum class DrawStyle
{
    Image,
    Color,
    Lines,
};

/// The names that scripts use, in the order of the values.
inline constexpr std::array<const char*, 3> DrawStyleNames = {"image", "color", "lines"};

/// The names of the flips: bit 0 of the index is the horizontal flip, bit 1 the vertical one.
inline constexpr std::array<const char*, 4> FlipModeNames = {"none", "horizontal", "vertical", "both"};

/// The drawing state of a sprite, and of the drawing context while it draws that sprite.
///
/// Local coordinates start at the top left of the shape; the anchor is the point that lands on the position. The
/// position itself belongs to the owner, which answers GetOffsetX and GetOffsetY and calls MarkTransformDirty when
/// they change. The transform is rebuilt on demand. A copy has a shape of its own and shares the frame.
class GraphicsSettings : public Interface
{
public:
    /// Takes over everything but the position.
    virtual void CopyFrom(const GraphicsSettings& source);
    /// Back to the defaults: no frame and no shape.
    virtual void ResetSettings();
    /// Reads the drawing keys through the virtual setters; an absent or mistyped key changes nothing.
    virtual void Setup(const LuaVar& description);
    /// Writes the keys that differ from the defaults.
    virtual void Serialize(LuaVar& table) const;

    virtual Color GetColor() const { return color; }
    float GetAlpha() const { return color.a; }
    virtual void SetColor(const Color& value);
    /// Keeps the alpha.
    virtual void SetColorRGB(const Color& value);
    virtual void SetColor32(uint32_t argb);
    virtual void SetAlpha(float alpha);

    /// The part of the frame that is drawn, in units of the frame.
    const RectF& GetTileRect() const { return tileRect; }
    virtual void SetTileRect(const RectF& rect);
    bool IsFlippedHorizontal() const { return flipHorizontal; }
    bool IsFlippedVertical() const { return flipVertical; }
    virtual void SetFlipHorizontal(bool flip);
    virtual void SetFlipVertical(bool flip);
    BlendMode GetBlendMode() const { return blendMode; }
    virtual void SetBlendMode(BlendMode mode);
    DrawStyle GetDrawStyle() const { return drawStyle; }
    void SetDrawStyle(DrawStyle style) { drawStyle = style; }

    bool HasFlag(eGraphicsSettingsFlag flag) const { return (flags & static_cast<uint32_t>(flag)) != 0; }
    /// Returns whether the flag was set before.
    bool SetFlag(eGraphicsSettingsFlag flag, bool on);
    void SetRoundPos(bool on) { SetFlag(eGraphicsSettingsFlag::RoundPos, on); }

    const std::shared_ptr<ImageFrame>& GetImageFrame() const { return frame; }
    virtual void SetImageFrame(const std::shared_ptr<ImageFrame>& value);
    /// The frame's logical size; 0 without a frame.
    int GetFrameWidth() const;
    int GetFrameHeight() const;

    /// The two shader references that travel with every batch drawn with these settings.
    const std::shared_ptr<iShaderObject>& GetShaderA() const { return shaderA; }
    const std::shared_ptr<iShaderObject>& GetShaderB() const { return shaderB; }

    /// The local quad with its corner colours and texture coordinates; null while there is none.
    const Quad* GetShape() const { return shape ? &*shape : nullptr; }
    Quad* GetShape() { return shape ? &*shape : nullptr; }
    void SetShape(const Quad& quad) { shape = quad; }
    /// An existing shape keeps its corner colours.
    void SetShapeRect(const RectF& rect);

    virtual float GetOffsetX() const { return 0; }
    virtual float GetOffsetY() const { return 0; }
    float GetSkewX() const { return skew.x; }
    float GetSkewY() const { return skew.y; }
    virtual void SetSkewX(float value);
    virtual void SetSkewY(float value);
    PointF GetScale() const { return scale; }
    float GetScaleX() const { return scale.x; }
    float GetScaleY() const { return scale.y; }
    virtual void SetScaleX(float value);
    virtual void SetScaleY(float value);
    /// Both forms go through SetScaleX and SetScaleY.
    virtual void SetScale(const PointF& value);
    virtual void SetScale(float value);
    float GetRotation() const { return rotation; }
    virtual void SetRotation(float radians);
    bool IsAspectRatioCorrected() const { return aspectRatioCorrected; }
    void SetAspectRatioCorrected(bool corrected);

    /// While the pivot is linked, every change of the anchor is made to the pivot too.
    const Anchor& GetAnchor() const { return anchor; }
    /// Resolves the point for the frame's size.
    virtual void SetAnchorType(Anchor::Type type);
    /// Takes the anchor as it is, without resolving it.
    virtual void SetAnchor(const Anchor& value);
    virtual void SetAnchorPosition(float x, float y);
    void ResolveAnchor(float width, float height);

    /// The point about which rotation, scale and skew act. Setting it unlinks it from the anchor.
    const Anchor& GetPivot() const { return pivot; }
    virtual void SetPivotType(Anchor::Type type);
    virtual void SetPivot(const Anchor& value);
    virtual void SetPivotPosition(float x, float y);
    void ResolvePivot(float width, float height);
    bool IsPivotLinked() const { return pivotLinked; }
    virtual void SetPivotLinked(bool linked);

    void MarkTransformDirty() { transformDirty = true; }
    void UpdateTransform() const;
    /// Whether the local transform differs from the identity.
    bool IsTransformed() const;
    /// From the frame of the children (origin at the anchor) to the parent's, and back. Always up to date.
    const Matrix3x3& GetLocalTransform() const;
    const Matrix3x3& GetLocalInverseTransform() const;
    /// Multiplies the matrix by the local transform and the anchor shift. False when that changes nothing.
    virtual bool ApplyTransform(Matrix3x3& matrix) const;

private:
    /// Position and scale after the aspect-ratio correction.
    struct Placement
    {
        PointF position;
        PointF scale;
    };

    void SetupColor(const LuaVar& description);
    void SetupAnchors(const LuaVar& description);
    void SetupTransform(const LuaVar& description);
    void SetupAppearance(const LuaVar& description);
    void SerializeTransform(LuaVar& table) const;
    void SerializeAppearance(LuaVar& table) const;

    Placement GetPlacement() const;
    bool IsNeutral(const Placement& placement) const;
    PointF GetPivotOffset() const;
    void SetTransformValue(float& member, float value);

    static constexpr uint32_t DefaultFlags = static_cast<uint32_t>(eGraphicsSettingsFlag::UseAlpha) |
                                             static_cast<uint32_t>(eGraphicsSettingsFlag::TransformChildren) |
                                             static_cast<uint32_t>(eGraphicsSettingsFlag::AlphaChildren);

    PointF skew{0, 0};
    PointF scale{1, 1};
    float rotation = 0;
    Anchor anchor;
    Anchor pivot;
    bool pivotLinked = true;
    bool aspectRatioCorrected = false;

    Color color;
    RectF tileRect{0, 0, 1, 1};
    bool flipHorizontal = false;
    bool flipVertical = false;
    BlendMode blendMode = BlendMode::Blend;
    DrawStyle drawStyle = DrawStyle::Image;
    uint32_t flags = DefaultFlags;
    std::shared_ptr<ImageFrame> frame;
    std::shared_ptr<iShaderObject> shaderA;
    std::shared_ptr<iShaderObject> shaderB;
    std::optional<Quad> shape;

    mutable Matrix3x3 transform;
    mutable Matrix3x3 inverseTransform;
    mutable bool isTransformed = false;
    mutable bool transformDirty = true;
    mutable bool inverseDirty = true; // Drawing never needs the inverse, so it is built apart.
};

} // namespace QV
