#include "engine/graphics/ImageData.h"

#include "engine/graphics/Renderer.h"
#include "engine/platform/Memory.h"

#include <algorithm>

namespace QV
{

ImageData::ImageData(Renderer* renderer, const ImageDataDescription& description)
    : storage(description.storage), renderer(renderer), name(description.name), format(description.format),
      width(description.width), height(description.height), textureWidth(description.textureWidth),
      textureHeight(description.textureHeight), hasAlpha(FormatHasAlpha(format)),
      canFreePixels(description.canFreePixels)
{
    if (renderer)
        rendererLifetime = renderer->GetLifetime();
    if (storage != TextureStorage::None)
        AllocatePixels();
    Touch();
}

ImageData::~ImageData()
{
    if (Renderer* owner = GetRenderer())
        owner->UnregisterImageData(this);
}

Renderer* ImageData::GetRenderer() const
{
    return rendererLifetime.expired() ? nullptr : renderer;
}

int ImageData::GetBytesPerPixel() const
{
    return QV::GetBytesPerPixel(format);
}

int ImageData::GetRowPadding(int pixelCount) const
{
    return pitch - static_cast<int>(GetRowBytes(format, pixelCount));
}

size_t ImageData::ComputePixelBytes() const
{
    // Drivers read and write compressed pixels in whole blocks of 4 x 4.
    const int block = IsCompressedFormat(format) ? 4 : 1;
    const auto roundUp = [block](int length) { return (length + block - 1) / block * block; };
    return static_cast<size_t>(GetImageBytes(format, roundUp(textureWidth), roundUp(textureHeight)));
}

void ImageData::AllocatePixels()
{
    pixels = AllocateLargeBuffer(ComputePixelBytes());
    pitch = static_cast<int>(GetRowBytes(format, textureWidth));
    if (storage == TextureStorage::None)
        storage = TextureStorage::Transient;
}

void ImageData::FreePixels()
{
    if (!canFreePixels || storage != TextureStorage::Transient || !HasPixels() || IsLocked())
        return;

    // Without a file, changes that have not reached the texture would be lost.
    const Renderer* owner = GetRenderer();
    if (dirty && !fromFile && owner && owner->IsDeviceReady())
        Upload();

    pixels = std::vector<uint8_t>();
    reloadPending = true;
    storage = TextureStorage::None;
}

void ImageData::Clear()
{
    if (!Lock(Write | Discard))
        return;

    const int64_t rowBytes = GetRowBytes(format, std::min(width + 1, textureWidth));
    const int rows = HasPixels() ? std::min(height + 1, textureHeight) : 0;
    for (int64_t row = 0; row < rows; ++row)
        std::fill_n(pixels.begin() + row * pitch, rowBytes, 0);
    Unlock();
}

void ImageData::Touch()
{
    if (const Renderer* owner = GetRenderer())
        lastUse = owner->GetClock();
}

} // namespace QV
