#include "engine/graphics/ImageFrame.h"

#include "engine/core/Numeric.h"
#include "engine/graphics/ImageData.h"

#include <cmath>

namespace QV
{
namespace
{

int OrIfZero(int value, int fallback)
{
    return value != 0 ? value : fallback;
}

bool SpansTexture(float start, float length)
{
    constexpr float Tolerance = 0.001f;
    return std::abs(start) <= Tolerance && std::abs(length - 1) <= Tolerance;
}

} // namespace

ImageFrame::ImageFrame(std::shared_ptr<ImageData> data) : ImageFrame(std::move(data), FrameGeometry()) {}

ImageFrame::ImageFrame(std::shared_ptr<ImageData> data, FrameGeometry geometry) : imageData(std::move(data))
{
    if (imageData)
    {
        geometry.source.width = OrIfZero(geometry.source.width, imageData->GetWidth());
        geometry.source.height = OrIfZero(geometry.source.height, imageData->GetHeight());
    }
    Set(geometry);
}

ImageFrame::ImageFrame(const utf8string& name, const FrameGeometry& geometry) : name(name), geometry(geometry) {}

void ImageFrame::Set(const FrameGeometry& value)
{
    geometry = value;
    geometry.contentSize = {OrIfZero(value.contentSize.x, value.source.width + value.offset.x),
                            OrIfZero(value.contentSize.y, value.source.height + value.offset.y)};
    SetLogicalSize(value.logicalSize.x, value.logicalSize.y);
    UpdateTextureArea();
}

void ImageFrame::SetImageData(std::shared_ptr<ImageData> data)
{
    imageData = std::move(data);
    UpdateTextureArea();
}

void ImageFrame::SetLogicalSize(int width, int height)
{
    geometry.logicalSize = {OrIfZero(width, geometry.contentSize.x), OrIfZero(height, geometry.contentSize.y)};
}

void ImageFrame::Scale(float factor)
{
    for (PointI* point : {&geometry.logicalSize, &geometry.contentSize, &geometry.offset})
        *point = {Truncate<int>(factor * static_cast<float>(point->x)),
                  Truncate<int>(factor * static_cast<float>(point->y))};
}

int ImageFrame::GetDrawOffsetX(bool flipped) const
{
    return flipped ? GetWidth() - geometry.offset.x - GetContentWidth() : geometry.offset.x;
}

int ImageFrame::GetDrawOffsetY(bool flipped) const
{
    return flipped ? GetHeight() - geometry.offset.y - GetContentHeight() : geometry.offset.y;
}

bool ImageFrame::IsUntrimmed() const
{
    return geometry.source.Size() == geometry.logicalSize && geometry.logicalSize == geometry.contentSize;
}

bool ImageFrame::IsFullWidth() const
{
    return SpansTexture(textureArea.x, textureArea.width);
}

bool ImageFrame::IsFullHeight() const
{
    return SpansTexture(textureArea.y, textureArea.height);
}

void ImageFrame::UpdateTextureArea()
{
    if (!imageData || imageData->GetTextureWidth() <= 0 || imageData->GetTextureHeight() <= 0)
        return;

    const auto ratio = [](int pixels, int whole) { return static_cast<float>(pixels) / static_cast<float>(whole); };
    const int width = imageData->GetTextureWidth();
    const int height = imageData->GetTextureHeight();
    const RectI& source = geometry.source;
    textureArea = {ratio(source.x, width), ratio(source.y, height), ratio(source.width, width),
                   ratio(source.height, height)};
}

} // namespace QV
