#include "engine/io/images/TextureFormat.h"

#include <algorithm>
#include <iterator>

namespace QV
{
namespace
{

// OpenGL's own values, spelled out so that this layer needs no OpenGL header.
constexpr uint32_t glAlpha = 0x1906;
constexpr uint32_t glRgb = 0x1907;
constexpr uint32_t glRgba = 0x1908;
constexpr uint32_t glLuminance = 0x1909;
constexpr uint32_t glLuminanceAlpha = 0x190A;
constexpr uint32_t glDxt1 = 0x83F1;
constexpr uint32_t glDxt3 = 0x83F2;
constexpr uint32_t glDxt5 = 0x83F3;
constexpr uint32_t glUnsignedByte = 0x1401;
constexpr uint32_t glUnsignedShort4444 = 0x8033;
constexpr uint32_t glUnsignedShort565 = 0x8363;

struct FormatTraits
{
    std::string_view name;
    int bitsPerPixel;
    int bytesPerPixel;
    bool hasAlpha;
    uint32_t glFormat;
    uint32_t glType;
};

constexpr FormatTraits formatTraits[] = {
    {"RGBA_32_8888", 32, 4, true, glRgba, glUnsignedByte},
    {"RGBX_32_8888", 32, 4, false, glRgba, glUnsignedByte},
    {"RGBA_16_4444", 16, 2, true, glRgba, glUnsignedShort4444},
    {"RGB_24_888", 24, 3, false, glRgb, glUnsignedByte},
    {"RGB_16_565", 16, 2, false, glRgb, glUnsignedShort565},
    {"LuminanceAlpha_88", 16, 2, true, glLuminanceAlpha, glUnsignedByte},
    {"Luminance_8", 8, 1, false, glLuminance, glUnsignedByte},
    {"Alpha_8", 8, 1, true, glAlpha, glUnsignedByte},
    {"RGBA_2_PVRTC1", 2, 0, true, 0, 0},
    {"RGBA_4_PVRTC1", 4, 0, true, 0, 0},
    {"RGB_2_PVRTC1", 2, 0, false, 0, 0},
    {"RGB_4_PVRTC1", 4, 0, false, 0, 0},
    {"RGB_4_ETC1", 4, 4, false, 0, 0},
    {"RGB_4_DXT1", 4, 4, false, glDxt1, 0},
    {"RGBA_8_44_DXT2", 8, 4, true, 0, 0},
    {"RGBA_8_44_DXT3", 8, 4, true, glDxt3, 0},
    {"RGBA_8_44_DXT4", 8, 4, true, 0, 0},
    {"RGBA_8_44_DXT5", 8, 4, true, glDxt5, 0},
    {"", 0, 0, false, 0, 0},
};

constexpr size_t formatCount = static_cast<size_t>(TextureFormat::None);
static_assert(std::size(formatTraits) == formatCount + 1);

const FormatTraits& GetTraits(TextureFormat format)
{
    return formatTraits[std::min(static_cast<size_t>(format), formatCount)];
}

} // namespace

int GetBitsPerPixel(TextureFormat format)
{
    return GetTraits(format).bitsPerPixel;
}

int GetBytesPerPixel(TextureFormat format)
{
    return GetTraits(format).bytesPerPixel;
}

int64_t GetRowBytes(TextureFormat format, int width)
{
    return GetImageBytes(format, width, 1);
}

int64_t GetImageBytes(TextureFormat format, int width, int height)
{
    return int64_t{width} * height * GetBitsPerPixel(format) / 8;
}

bool FormatHasAlpha(TextureFormat format)
{
    return GetTraits(format).hasAlpha;
}

bool IsCompressedFormat(TextureFormat format)
{
    return format >= TextureFormat::RGBA_2_PVRTC1 && format < TextureFormat::None;
}

bool IsAlphaOnlyFormat(TextureFormat format)
{
    return format == TextureFormat::Alpha_8;
}

uint32_t GetGLFormat(TextureFormat format)
{
    return GetTraits(format).glFormat;
}

uint32_t GetGLType(TextureFormat format)
{
    return GetTraits(format).glType;
}

TextureFormat TextureFormatFromName(std::string_view name)
{
    for (size_t index = 0; index < formatCount; ++index)
    {
        if (formatTraits[index].name == name)
        {
            return static_cast<TextureFormat>(index);
        }
    }
    return TextureFormat::RGBA_32_8888;
}

} // namespace QV
