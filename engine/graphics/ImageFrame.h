#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/geometry/Rectangle.h"
#include "engine/core/text/utf8string.h"

#include <memory>

namespace QV
{

class ImageData;

/// Where a frame lies in its image data and how it was trimmed, in pixels.
struct FrameGeometry
{
    RectI source{0, 0, 0, 0};
    PointI logicalSize{0, 0}; ///< The whole frame as a node sees it, trimmed margins included.
    PointI offset{0, 0};      ///< Of the content inside the logical frame.
    PointI contentSize{0, 0};
};

/// One drawable rectangle of an image data. Copies share the image data.
class ImageFrame : public BaseObject
{
public:
    /// Covers the whole image data.
    explicit ImageFrame(std::shared_ptr<ImageData> data);
    /// A source width or height of 0 stands for the data's; the rest as in Set.
    ImageFrame(std::shared_ptr<ImageData> data, FrameGeometry geometry);
    /// A frame that gets its image data later. The geometry is stored as it is.
    explicit ImageFrame(const utf8string& name, const FrameGeometry& geometry = {});

    /// A content size of 0 becomes source size plus offset, a logical size of 0 the content size.
    void Set(const FrameGeometry& value);
    void SetImageData(std::shared_ptr<ImageData> data);
    /// 0 stands for the content's width or height.
    void SetLogicalSize(int width, int height);
    /// Scales the sizes and the offset, truncating; the same pixels are drawn.
    void Scale(float factor);

    /// The path of the frame's file.
    const utf8string& GetName() const { return name; }
    void SetName(const utf8string& value) { name = value; }
    const std::shared_ptr<ImageData>& GetImageData() const { return imageData; }
    const RectI& GetSourceRect() const { return geometry.source; }
    /// The logical size.
    int GetWidth() const { return geometry.logicalSize.x; }
    int GetHeight() const { return geometry.logicalSize.y; }
    int GetContentWidth() const { return geometry.contentSize.x; }
    int GetContentHeight() const { return geometry.contentSize.y; }
    /// Where the content starts inside the logical frame.
    int GetDrawOffsetX(bool flipped = false) const;
    int GetDrawOffsetY(bool flipped = false) const;
    bool IsUntrimmed() const;

    /// The source rectangle in units of the texture.
    const RectF& GetTextureArea() const { return textureArea; }
    bool IsFullWidth() const;
    bool IsFullHeight() const;

private:
    void UpdateTextureArea();

    utf8string name;
    std::shared_ptr<ImageData> imageData;
    FrameGeometry geometry;
    RectF textureArea{0, 0, 1, 1};
};

} // namespace QV
