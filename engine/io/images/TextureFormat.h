#pragma once

#include <cstdint>
#include <string_view>

namespace QV
{

/// The layout of a pixel buffer. The enumerators are spelled as resource descriptions name them.
/// 16-bit pixels are stored little-endian, with the first channel in the high bits.
enum class TextureFormat
{
    RGBA_32_8888,
    RGBX_32_8888,
    RGBA_16_4444,
    RGB_24_888,
    RGB_16_565,
    LuminanceAlpha_88,
    Luminance_8,
    Alpha_8,
    RGBA_2_PVRTC1,
    RGBA_4_PVRTC1,
    RGB_2_PVRTC1,
    RGB_4_PVRTC1,
    RGB_4_ETC1,
    RGB_4_DXT1,
    RGBA_8_44_DXT2,
    RGBA_8_44_DXT3,
    RGBA_8_44_DXT4,
    RGBA_8_44_DXT5,
    None,
};

int GetBitsPerPixel(TextureFormat format);

/// Only meaningful for the uncompressed formats.
int GetBytesPerPixel(TextureFormat format);

/// Both sizes are rounded down to whole bytes, and never up to whole compression blocks.
int64_t GetRowBytes(TextureFormat format, int width);
int64_t GetImageBytes(TextureFormat format, int width, int height);

bool FormatHasAlpha(TextureFormat format);
bool IsCompressedFormat(TextureFormat format);
bool IsAlphaOnlyFormat(TextureFormat format);

/// The OpenGL format (also the internal format) and component type; 0 where OpenGL has none.
uint32_t GetGLFormat(TextureFormat format);
uint32_t GetGLType(TextureFormat format);

/// The format of exactly that name; RGBA_32_8888 for any other text.
TextureFormat TextureFormatFromName(std::string_view name);

} // namespace QV
