#include "tests/engine/graphics/support/Picture.h"

#include "engine/graphics/ImageData.h"

#include <png.h>

namespace QV::Testing
{
namespace
{

constexpr int ChannelTolerance = 2;
constexpr uint32_t RgbMask = 0xFFFFFF;

} // namespace

bool IsSameColor(uint32_t argb, uint32_t otherArgb)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        if (std::abs(int(argb >> shift & 0xFF) - int(otherArgb >> shift & 0xFF)) > ChannelTolerance)
            return false;
    }
    return true;
}

Picture::Picture(int width, int height, const Color& color)
    : width(width), height(height), pixels(size_t(width) * height, color.Pack())
{
}

Picture::Picture(int width, int height, const Painter& painter) : width(width), height(height)
{
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            pixels.push_back(painter(x, y).Pack());
    }
}

Picture::Picture(const ImageData& data) : Picture(data.GetWidth(), data.GetHeight(), Color::Black)
{
    uint32_t* out = pixels.data();
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* rgba = data.GetPixels() + y * data.GetPitch();
        for (int x = 0; x < width; ++x, rgba += 4)
            *out++ = uint32_t(rgba[3]) << 24 | rgba[0] << 16 | rgba[1] << 8 | rgba[2];
    }
}

Picture Picture::Quarters(int width, int height)
{
    return Picture(width, height, [=](int x, int y) {
        constexpr Color colors[2][2] = {{Color::Red, Color::Green}, {Color::Blue, Color::Yellow}};
        return colors[y >= height / 2][x >= width / 2];
    });
}

Color Picture::At(int x, int y) const
{
    if (!RectI(0, 0, width, height).Contains({x, y}))
        throw std::out_of_range("no pixel " + testing::PrintToString(PointI(x, y)));
    return Color(pixels[y * width + x]);
}

int Picture::Count(const Color& color) const
{
    return int(std::ranges::count_if(pixels, std::bind_front(IsSameColor, color.Pack())));
}

RectI Picture::GetBoundsOf(const Color& color) const
{
    return GetBoundsWhere(std::bind_front(IsSameColor, color.Pack()));
}

RectI Picture::GetDrawnBounds() const
{
    return GetBoundsWhere([](uint32_t argb) { return (argb & RgbMask) != 0; });
}

RectI Picture::GetBoundsWhere(const std::function<bool(uint32_t)>& test) const
{
    RectI bounds;
    const uint32_t* pixel = pixels.data();
    for (int i = 0; i < width * height; ++i)
    {
        if (!test(pixel[i]))
            continue;
        const RectI found(i % width, i / width, 1, 1);
        bounds = bounds.IsEmpty() ? found : bounds.Union(found);
    }
    return bounds;
}

void Picture::WritePng(const std::filesystem::path& path, bool gray) const
{
    std::vector<uint8_t> bytes;
    for (const uint32_t argb : pixels)
    {
        bytes.push_back(uint8_t(argb >> 16));
        if (!gray)
            bytes.insert(bytes.end(), {uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)});
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = gray ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;
    std::filesystem::create_directories(path.parent_path());
    if (!png_image_write_to_file(&image, path.c_str(), false, bytes.data(), 0, nullptr))
        throw std::runtime_error(path.string() + ": " + image.message);
}

void Picture::SaveScreenshot(const std::string& name) const
{
    WritePng(std::filesystem::path(MORSELLA_SOURCE_DIR) / "build" / "screenshots" / (name + ".png"));
}

void PrintTo(const Picture& picture, std::ostream* out)
{
    *out << picture.GetWidth() << " x " << picture.GetHeight() << " picture, drawn in "
         << testing::PrintToString(picture.GetDrawnBounds());
}

} // namespace QV::Testing
