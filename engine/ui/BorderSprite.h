#pragma once

#include "engine/ui/Sprite.h"

namespace QV
{

/// A sprite whose image is cut into three by three cells, so that it can take any size without stretching its corners.
///
/// Borders count in pixels of the frame, and are never shrunk to fit. The cells are not mirrored by the flips. With
/// four borders of 0 it draws like a plain sprite.
class BorderSprite : public Sprite
{
public:
    /// The two borders of one axis: left and right, or top and bottom.
    struct Borders
    {
        float start = 0;
        float end = 0;
    };

    explicit BorderSprite(float x = 0, float y = 0, const std::shared_ptr<Image>& image = nullptr);
    BorderSprite(const BorderSprite& other);

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    void SetImage(const std::shared_ptr<Image>& newImage) override;
    void Render(Graphics& graphics) override;

    float GetBorderLeft() const { return horizontal.start; }
    float GetBorderRight() const { return horizontal.end; }
    float GetBorderTop() const { return vertical.start; }
    float GetBorderBottom() const { return vertical.end; }
    void SetBorderLeft(float width) { horizontal.start = width; }
    void SetBorderRight(float width) { horizontal.end = width; }
    void SetBorderTop(float height) { vertical.start = height; }
    void SetBorderBottom(float height) { vertical.end = height; }
    void SetBorders(float left, float right, float top, float bottom);

    /// In "outside" mode the middle cell keeps its size, and the borders stretch from it to the edges of the box.
    bool GetStretchOutside() const { return stretchOutside; }
    void SetStretchOutside(bool outside) { stretchOutside = outside; }
    /// Every text but "outside" is the normal mode.
    void SetStretch(const utf8string& mode) { stretchOutside = mode == "outside"; }
    /// Moves the middle cell in "outside" mode.
    const PointF& GetCenterOffset() const { return centerOffset; }
    void SetCenterOffset(const PointF& offset) { centerOffset = offset; }
    /// In "outside" mode the middle cell has this size less the borders. SetImage sets it to the first frame's.
    const PointF& GetImageSize() const { return imageSize; }
    void SetImageSize(const PointF& size) { imageSize = size; }

private:
    bool HasBorders() const;
    RectF GetContentRect(const ImageFrame& shown) const;

    Borders horizontal;
    Borders vertical;
    bool stretchOutside = false;
    PointF imageSize;
    PointF centerOffset;
};

} // namespace QV
