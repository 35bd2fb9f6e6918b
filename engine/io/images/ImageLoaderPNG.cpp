#include "engine/io/images/ImageLoaderPNG.h"

#include "engine/io/archives/ArchiveFile.h"
#include "engine/platform/Memory.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace QV
{
namespace
{

using enum TextureFormat;

constexpr int channelBits = 8;
constexpr uint8_t opaque = 255;

/// Deflate shrinks data by this factor at the very most.
constexpr uint64_t maxCompressionRatio = 1032;

struct Pixel
{
    uint8_t r, g, b, a;
};

using PixelWriter = void (*)(uint8_t* out, Pixel pixel);

void Write16(uint8_t* out, int value)
{
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
}

void WriteRgba(uint8_t* out, Pixel p)
{
    std::memcpy(out, &p, 4);
}

void WriteRgb(uint8_t* out, Pixel p)
{
    std::memcpy(out, &p, 3);
}

void WriteRgbAndZero(uint8_t* out, Pixel p)
{
    WriteRgba(out, {p.r, p.g, p.b, 0});
}

void Write4444(uint8_t* out, Pixel p)
{
    Write16(out, (p.r >> 4) << 12 | (p.g >> 4) << 8 | (p.b >> 4) << 4 | p.a >> 4);
}

void Write565(uint8_t* out, Pixel p)
{
    Write16(out, (p.r >> 3) << 11 | (p.g >> 2) << 5 | p.b >> 3);
}

void WriteRed(uint8_t* out, Pixel p)
{
    *out = p.r;
}

void WriteAlpha(uint8_t* out, Pixel p)
{
    *out = p.a;
}

struct Conversion
{
    int colorType;
    TextureFormat format;
    PixelWriter write;
};

constexpr Conversion conversions[] = {
    {PNG_COLOR_TYPE_PALETTE, RGBA_32_8888, WriteRgba}, {PNG_COLOR_TYPE_PALETTE, RGBX_32_8888, WriteRgba},
    {PNG_COLOR_TYPE_PALETTE, RGBA_16_4444, Write4444}, {PNG_COLOR_TYPE_RGB, RGBA_32_8888, WriteRgba},
    {PNG_COLOR_TYPE_RGB, RGBX_32_8888, WriteRgba},     {PNG_COLOR_TYPE_RGB, RGB_16_565, Write565},
    {PNG_COLOR_TYPE_RGB, Alpha_8, WriteRed},           {PNG_COLOR_TYPE_RGBA, RGBX_32_8888, WriteRgbAndZero},
    {PNG_COLOR_TYPE_RGBA, RGBA_16_4444, Write4444},    {PNG_COLOR_TYPE_RGBA, RGB_24_888, WriteRgb},
    {PNG_COLOR_TYPE_RGBA, RGB_16_565, Write565},       {PNG_COLOR_TYPE_RGBA, Alpha_8, WriteAlpha},
};

PixelWriter FindWriter(int colorType, TextureFormat format)
{
    const auto found = std::ranges::find_if(conversions, [&](const Conversion& conversion) {
        return conversion.colorType == colorType && conversion.format == format;
    });
    return found != std::end(conversions) ? found->write : nullptr;
}

void ReadFromFile(png_structp png, png_bytep destination, size_t length)
{
    auto& file = *static_cast<ArchiveFile*>(png_get_io_ptr(png));
    if (static_cast<size_t>(file.Read(destination, 1, length)) != length)
    {
        png_error(png, "unexpected end of file");
    }
}

[[noreturn]] void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

} // namespace

/// libpng's state and the rows that it decodes, in the file's own layout (palette indices take one byte each).
/// libpng leaves an error by longjmp, so the functions that call setjmp keep all they own in members.
class ImageLoaderPNG::Decoder
{
public:
    explicit Decoder(ArchiveFile& file)
        : file(file), png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, IgnoreWarning)),
          info(png_create_info_struct(png))
    {
    }

    ~Decoder() { png_destroy_read_struct(&png, &info, nullptr); }

    bool ReadHeader(Header& header)
    {
        if (!info)
        {
            return false;
        }
        if (setjmp(png_jmpbuf(png)))
        {
            return false;
        }
        png_set_read_fn(png, &file, ReadFromFile);
        png_read_info(png, info);
        colorType = png_get_color_type(png, info);
        header.width = static_cast<int>(png_get_image_width(png, info));
        header.height = static_cast<int>(png_get_image_height(png, info));
        header.format = FindNativeFormat();
        return true;
    }

    bool ReadPixels()
    {
        const size_t height = png_get_image_height(png, info);
        if (png_get_rowbytes(png, info) * height > file.GetStoredSize() * maxCompressionRatio)
        {
            return false;
        }
        if (setjmp(png_jmpbuf(png)))
        {
            return false;
        }
        if (colorType == PNG_COLOR_TYPE_PALETTE)
        {
            png_set_packing(png);
        }
        const int passCount = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        rowBytes = png_get_rowbytes(png, info);
        pixels = AllocateLargeBuffer(rowBytes * height);
        for (size_t row = 0; row < passCount * height; ++row)
        {
            png_read_row(png, &pixels[row % height * rowBytes], nullptr);
        }
        png_read_end(png, nullptr);
        return colorType != PNG_COLOR_TYPE_PALETTE || ReadPalette();
    }

    bool WriteRows(const Region& region, const Rows& rows) const
    {
        const bool isVerbatim = IsStoredAs(rows.format);
        const PixelWriter write = FindWriter(colorType, rows.format);
        if (png_get_bit_depth(png, info) != channelBits || (!isVerbatim && !write))
        {
            return false;
        }

        const size_t inBytes = png_get_channels(png, info);
        const size_t outBytes = GetBytesPerPixel(rows.format);
        for (int row = 0; row < region.h; ++row)
        {
            const uint8_t* in = pixels.data() + (region.y + row) * rowBytes + region.x * inBytes;
            uint8_t* out = rows.first + row * rows.pitch;
            if (isVerbatim)
            {
                std::memcpy(out, in, region.w * inBytes);
                continue;
            }
            for (int column = 0; column < region.w; ++column)
            {
                write(out + column * outBytes, ReadPixel(in + column * inBytes));
            }
        }
        return true;
    }

private:
    TextureFormat FindNativeFormat() const
    {
        if (colorType == PNG_COLOR_TYPE_PALETTE)
        {
            return png_get_valid(png, info, PNG_INFO_tRNS) ? RGBA_32_8888 : RGB_24_888;
        }
        if (png_get_bit_depth(png, info) != channelBits)
        {
            return None;
        }
        constexpr TextureFormat byChannelCount[] = {Luminance_8, LuminanceAlpha_88, RGB_24_888, RGBA_32_8888};
        return byChannelCount[png_get_channels(png, info) - 1];
    }

    bool IsStoredAs(TextureFormat format) const
    {
        if ((colorType & PNG_COLOR_MASK_COLOR) == 0)
        {
            return !IsCompressedFormat(format) && GetBytesPerPixel(format) == png_get_channels(png, info);
        }
        return (colorType == PNG_COLOR_TYPE_RGBA && format == RGBA_32_8888) ||
               (colorType == PNG_COLOR_TYPE_RGB && format == RGB_24_888);
    }

    /// False when a pixel names a colour that the palette lacks.
    bool ReadPalette()
    {
        png_colorp colors = nullptr;
        int colorCount = 0;
        png_get_PLTE(png, info, &colors, &colorCount);

        png_bytep alphas = nullptr;
        int alphaCount = 0;
        png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);

        for (int index = 0; index < colorCount; ++index)
        {
            const png_color& color = colors[index];
            palette.push_back({color.red, color.green, color.blue, index < alphaCount ? alphas[index] : opaque});
        }
        return std::ranges::max(pixels) < palette.size();
    }

    Pixel ReadPixel(const uint8_t* in) const
    {
        if (colorType == PNG_COLOR_TYPE_PALETTE)
        {
            return palette[*in];
        }
        return {in[0], in[1], in[2], colorType == PNG_COLOR_TYPE_RGBA ? in[3] : opaque};
    }

    ArchiveFile& file;
    png_structp png;
    png_infop info;
    int colorType = 0;
    size_t rowBytes = 0;
    std::vector<uint8_t> pixels;
    std::vector<Pixel> palette;
};

ImageLoaderPNG::ImageLoaderPNG(const utf8string& name) : ImageLoader(name) {}

ImageLoaderPNG::~ImageLoaderPNG() = default;

bool ImageLoaderPNG::ReadHeader(ArchiveFile& source, Header& result)
{
    decoder = std::make_unique<Decoder>(source);
    return decoder->ReadHeader(result);
}

bool ImageLoaderPNG::Decode()
{
    return decoder->ReadPixels();
}

void ImageLoaderPNG::ReleaseDecoder()
{
    decoder.reset();
}

bool ImageLoaderPNG::WriteRows(const Region& region, const Rows& rows) const
{
    return decoder->WriteRows(region, rows);
}

} // namespace QV
