#include "engine/io/images/ImageLoaderPVR.h"

#include "engine/io/archives/ArchiveFile.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace QV
{
namespace
{

using enum TextureFormat;
using namespace std::string_view_literals;

struct PvrHeader
{
    uint32_t identifier;
    uint32_t flags;

    /// Either a format number followed by zeros, or four channel letters followed by their bit counts.
    char pixelFormat[8];
    uint32_t colorSpace;
    uint32_t channelType;
    uint32_t height;
    uint32_t width;
    uint32_t depth;
    uint32_t surfaceCount;
    uint32_t faceCount;
    uint32_t levelCount;
    uint32_t metaDataSize;
};

static_assert(sizeof(PvrHeader) == 52 && std::endian::native == std::endian::little, "The header is read as it lies");

constexpr uint32_t byteSwappedIdentifier = 0x50565203;
constexpr uint32_t maxSide = 1 << 20;

TextureFormat FindNumberedFormat(uint64_t number)
{
    constexpr TextureFormat formats[] = {RGB_2_PVRTC1,   RGBA_2_PVRTC1,  RGB_4_PVRTC1,   RGBA_4_PVRTC1,
                                         None,           None,           RGB_4_ETC1,     RGB_4_DXT1,
                                         RGBA_8_44_DXT2, RGBA_8_44_DXT3, RGBA_8_44_DXT4, RGBA_8_44_DXT5};
    return number < std::size(formats) ? formats[number] : None;
}

TextureFormat FindFormat(const PvrHeader& header)
{
    constexpr struct
    {
        std::string_view channels;
        std::string_view bitCounts;
        TextureFormat format;
    } layouts[] = {
        {"rgba", "\x08\x08\x08\x08", RGBA_32_8888},
        {"rgba", "\x04\x04\x04\x04", RGBA_16_4444},
        {"rgb", "\x05\x06\x05", RGB_16_565},
        {"rgb", "\x08\x08\x08\x00"sv, RGB_24_888},
        {"a\0"sv, "\x08", Alpha_8},
    };

    const std::string_view channels(header.pixelFormat, 4);
    const std::string_view bitCounts(header.pixelFormat + 4, 4);
    for (const auto& layout : layouts)
    {
        if (channels.starts_with(layout.channels) && bitCounts.starts_with(layout.bitCounts))
        {
            return layout.format;
        }
    }
    return FindNumberedFormat(std::bit_cast<uint64_t>(header.pixelFormat));
}

} // namespace

bool ImageLoaderPVR::ReadHeader(ArchiveFile& source, Header& result)
{
    const std::span<const uint8_t> bytes = source.LoadBytes();
    PvrHeader pvr;
    if (bytes.size() < sizeof pvr)
    {
        return false;
    }
    std::memcpy(&pvr, bytes.data(), sizeof pvr);
    if (pvr.identifier == byteSwappedIdentifier || pvr.width > maxSide || pvr.height > maxSide)
    {
        return false;
    }

    result = {static_cast<int>(pvr.width), static_cast<int>(pvr.height), FindFormat(pvr)};
    const uint64_t dataStart = sizeof pvr + uint64_t{pvr.metaDataSize};
    const uint64_t dataSize = GetImageBytes(result.format, result.width, result.height);
    if (dataSize == 0 || dataStart + dataSize > bytes.size())
    {
        return false;
    }
    pixels = bytes.subspan(dataStart, dataSize);
    return true;
}

bool ImageLoaderPVR::WriteRows(const Region& region, const Rows& rows) const
{
    const Header& image = GetHeader();
    if (rows.format != image.format)
    {
        return false;
    }

    const int64_t pitch = GetRowBytes(image.format, image.width);
    if (region.w == image.width && region.h == image.height && rows.pitch == pitch)
    {
        std::memcpy(rows.first, pixels.data(), pixels.size());
        return true;
    }
    if (IsCompressedFormat(image.format))
    {
        return false;
    }

    const uint8_t* first = pixels.data() + region.y * pitch + GetRowBytes(image.format, region.x);
    for (int row = 0; row < region.h; ++row)
    {
        std::memcpy(rows.first + row * rows.pitch, first + row * pitch, GetRowBytes(image.format, region.w));
    }
    return true;
}

} // namespace QV
