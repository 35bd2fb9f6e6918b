#include "engine/graphics/Mask.h"

#include "engine/core/Log.h"
#include "engine/io/images/ImageLoaderPNG.h"

#include <algorithm>

namespace QV
{
namespace
{

constexpr uint8_t Solid = 255;

uint8_t GetBit(size_t pixel)
{
    return static_cast<uint8_t>(0x80 >> (pixel % 8));
}

} // namespace

Mask::Mask(const utf8string& filePath, MaskKind kind, int frameCount)
    : filePath(filePath), kind(kind), frameCount(std::max(1, frameCount))
{
}

ResourceError Mask::Load(float threshold)
{
    if (filePath.empty())
        return ResourceError::FilenameEmpty;

    ImageLoaderPNG loader(filePath);
    int w = 0;
    int h = 0;
    if (!loader.GetSize(w, h))
        return ResourceError::Unspecified;
    if (loader.GetNativeFormat() != TextureFormat::Luminance_8)
    {
        QV_LOG_ERROR("Mask '%s' is not an 8-bit gray PNG.", filePath.c_str());
        return ResourceError::Unspecified;
    }
    if (!loader.Load())
        return ResourceError::Unspecified;

    std::vector<uint8_t> gray(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (!loader.CopyRows(0, 0, w, h, gray.data(), TextureFormat::Luminance_8, 0))
        return ResourceError::Unspecified;

    width = w;
    height = h;
    data = std::move(gray);
    if (kind == MaskKind::Bit)
        MakeBitMask(threshold);
    return ResourceError::None;
}

void Mask::MakeBitMask(float threshold)
{
    const int lowestSolid = threshold > 0 ? static_cast<int>(std::min(threshold, 1.0f) * Solid + 0.5f) : 0;
    std::vector<uint8_t> bits((data.size() + 7) / 8);
    for (size_t pixel = 0; pixel < data.size(); ++pixel)
    {
        if (data[pixel] >= lowestSolid)
            bits[pixel / 8] |= GetBit(pixel);
    }
    data = std::move(bits);
}

uint8_t Mask::GetValue(int x, int y, int frame) const
{
    if (x < 0 || x >= width || y < 0 || y >= GetFrameHeight() || frame < 0 || frame >= frameCount)
        return 0;

    const size_t pixel = static_cast<size_t>(y + frame * GetFrameHeight()) * static_cast<size_t>(width) + x;
    if (kind == MaskKind::Alpha)
        return data[pixel];
    return (data[pixel / 8] & GetBit(pixel)) != 0 ? Solid : 0;
}

} // namespace QV
