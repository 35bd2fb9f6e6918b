#pragma once

#include "engine/core/geometry/Fans.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/scene/GameNode.h"

#include <cstdint>
#include <memory>

namespace QV
{

class Image;

/// The node that is drawn: one frame of an image on a box, with drawing settings. Every drawn class derives from it.
///
/// The box is the shape of the drawing settings, and its anchor point lies at the node's position. So there are two
/// frames: children hang from the anchor point, while ToLocal, ToGlobal and IsInside measure from the top left of the
/// box with the flips undone. Named anchors and pivots follow every change of size; custom points stay where they are.
class Sprite : public GameNode, public GraphicsSettings
{
public:
    static constexpr uint32_t AllRenderPasses = 0xFFFFFFFF;
    /// The bit of the render mask that screenshots ask for.
    static constexpr uint32_t ScreenshotPass = 1;

    explicit Sprite(float x = 0, float y = 0, const std::shared_ptr<Image>& image = nullptr);
    /// A box without an image.
    Sprite(float x, float y, float width, float height);
    /// Shares the image, the clip shape and the tooltip text. Children and animations are not copied.
    Sprite(const Sprite& other);
    ~Sprite() override;

    static void RegisterLuaClass(LuaState* state);
    /// Reads the node's keys, the drawing keys and then the sprite's own. An override calls it first.
    void Setup(const LuaVar& description) override;
    void Serialize(LuaVar& out) const override;
    /// Keeps the render mask and the two switches behind SetSkipScreenshot and SetResetFrameOnSetImage.
    void Reset() override;

    // Image and frames

    virtual const std::shared_ptr<Image>& GetImage() const { return image; }
    virtual void SetImage(const std::shared_ptr<Image>& newImage);
    /// Shows the image resource "id:section"; an unknown id leaves no image.
    void SetImageById(const utf8string& id);
    int GetFrame() const { return frameIndex; }
    /// The index is not clamped: one outside the image shows nothing.
    virtual void SetFrame(int index);
    /// 1 without an image.
    int GetFrameCount() const;
    /// Shows a frame of any image; the sprite's own image and frame index stay.
    void SetImageFrame(const std::shared_ptr<ImageFrame>& newFrame) override;
    /// While set, as it is at first, a new image starts at frame 0.
    bool GetResetFrameOnSetImage() const { return resetFrameOnSetImage; }
    void SetResetFrameOnSetImage(bool value) { resetFrameOnSetImage = value; }
    /// Uploads the current frame's pixels now rather than at the first draw.
    virtual void UploadTexture();
    /// Samples half a unit inside the edges, so that sprites laid side by side show no seam.
    void FixSeamsWithUVOffset();

    // Size, before scale and rotation

    float GetWidth() const override;
    float GetHeight() const override;
    void SetWidth(float width) override;
    void SetHeight(float height) override;
    PointF GetSize() const { return {GetWidth(), GetHeight()}; }
    virtual void SetSize(float width, float height);
    void SizeToFrame();
    /// Keeps the image at its own pixel size in the resized box, and turns automatic sizing off. Textures are clamped,
    /// so what lies beyond the image shows its edge.
    virtual void StretchToSize(float width, float height);
    void SetSizeTiled(float width, float height);
    void TileImageToSize();

    // The box in the parent's frame, before scale and rotation

    void SetX(float value) override;
    void SetY(float value) override;
    virtual float GetLeft() const { return GetX() + GetLocalLeft(); }
    virtual float GetTop() const { return GetY() + GetLocalTop(); }
    virtual float GetRight() const { return GetLeft() + GetWidth(); }
    virtual float GetBottom() const { return GetTop() + GetHeight(); }
    float GetCenterX() const { return GetLeft() + GetWidth() / 2; }
    float GetCenterY() const { return GetTop() + GetHeight() / 2; }
    PointF GetTopLeft() const override { return GetLocation() + GetLocalOrigin(); }
    PointF GetBottomRight() const override { return GetTopLeft() + GetSize(); }
    PointF GetCenter() const override { return GetTopLeft() + GetSize() / 2; }
    /// The shape's bounds moved to the position; the anchor plays no part.
    RectF GetParentRect() const;

    // The box in the children's frame

    PointF GetLocalOrigin() const override { return -GetAnchorOffset(); }
    float GetLocalLeft() const { return -GetAnchorOffset().x; }
    float GetLocalTop() const { return -GetAnchorOffset().y; }
    float GetLocalRight() const { return GetLocalLeft() + GetWidth(); }
    float GetLocalBottom() const { return GetLocalTop() + GetHeight(); }
    PointF GetLocalCenter() const { return GetSize() / 2 - GetAnchorOffset(); }

    // The same with the sprite's own scale

    PointF GetScaledSize() const { return Scaled(GetSize()); }
    PointF GetScaledTopLeft() const { return GetLocation() - Scaled(GetAnchorOffset()); }
    PointF GetScaledCenter() const { return GetLocation() + GetScaledLocalCenter(); }
    PointF GetScaledLocalCenter() const { return Scaled(GetLocalCenter()); }

    // Anchor and pivot

    /// The anchor point, from the top left of the box.
    PointF GetAnchorOffset() const { return {GetAnchor().x, GetAnchor().y}; }
    void SetAnchorType(Anchor::Type type) override;
    void SetAnchor(const Anchor& value) override;
    void SetPivotType(Anchor::Type type) override;
    void SetPivot(const Anchor& value) override;
    /// These move the position along with the anchor, so that the box stays in place.
    void RelocateAnchor(Anchor::Type type);
    void RelocateAnchorOffset(const Anchor& value);
    /// The children stay in place too.
    void RelocateAnchorWithChildren(const Anchor& value);
    /// These move the position so that the scaled and rotated drawing stays in place.
    void RelocatePivot(Anchor::Type type);
    void RelocatePivotPoint(const Anchor& value);

    // Transforms and hit test

    float GetOffsetX() const override { return GameNode::GetX(); }
    float GetOffsetY() const override { return GameNode::GetY(); }
    bool GetTransform(Matrix3x3& matrix) const override;
    bool GetInverseTransform(Matrix3x3& matrix) const override;
    PointF ToLocal(float screenX, float screenY) const override;
    PointF ToGlobal(float localX, float localY, bool includeSelf = true) const override;
    Bounds GetBoundingRect(const Matrix3x3& matrix) const override;
    /// Clip shapes play no part.
    bool IsInside(float screenX, float screenY) const override;

    // Drawing

    GraphicsSettings* GetGraphicsSettings() override { return this; }
    void Render(Graphics& graphics) override;
    std::shared_ptr<Fans_t> GetClipShape() const override { return clipShape; }
    /// Clips the sprite and its subtree. The rectangle is in the parent's frame, like the position.
    void SetClipShape(const RectF& rect);
    void RemoveClipShape() { clipShape.reset(); }
    /// The sprite and its subtree are drawn only in passes whose bits are all set here. Ordinary frames have no bits.
    uint32_t GetRenderMask() const { return renderMask; }
    void SetRenderMask(uint32_t mask) { renderMask = mask; }
    bool GetSkipScreenshot() const { return skipScreenshot; }
    /// Stores the switch and applies it as ToggleFlag does.
    void SetSkipScreenshot(bool skip);
    /// Takes the sprite out of screenshots when that switch is set, and else puts it in every pass.
    void ToggleFlag();

    // Tooltip

    bool HasTooltip() const override { return tooltip != nullptr; }
    utf8string GetTooltip() const { return tooltip ? *tooltip : utf8string(); }
    /// An empty text removes the tooltip. Any other also reaches the copies that share it.
    virtual void SetTooltip(const utf8string& text);
    void SetTooltipById(const utf8string& textId);

    // Script handlers and commands

    /// Calls the script's handler(self, self.target) when there is one. The sprite lives until the call is over; a
    /// caller that goes on using it holds a reference of its own.
    virtual void CallLuaHandler(const utf8string& handlerName);
    /// Makes every button from `root` down that has no click handler send its name to this sprite as a command.
    void ApplyToSubtree(GameNode* root);
    /// Hands the source's name to the script's "handleCommand", and then to HandleCommand.
    void ForwardCommand(GameNode* source);

protected:
    void ReadAnimationKeys(AnimationStep& step) override;

private:
    static void MoveBy(GameNode& node, const PointF& offset);
    PointF Scaled(const PointF& point) const { return {point.x * GetScaleX(), point.y * GetScaleY()}; }
    RectF GetShapeBounds() const;
    PointF Unflip(PointF point) const;
    void ResolveAnchorAndLinkedPivot();
    void ShowCurrentFrame();
    void SetupImage(const LuaVar& description);
    void SetupFrameAnimation(const LuaVar& description);
    void StopFrameAnimation();

    std::shared_ptr<Fans_t> clipShape;
    std::shared_ptr<Image> image;
    std::shared_ptr<utf8string> tooltip;
    /// The endless run through the frames that the key "frameTime" starts.
    std::shared_ptr<Modifier> frameAnimation;
    int frameIndex = 0;
    uint32_t renderMask = AllRenderPasses;
    /// While set, the sprite takes the size of every frame that it shows.
    bool autoSize = true;
    bool resetFrameOnSetImage = true;
    bool skipScreenshot = false;
};

} // namespace QV
