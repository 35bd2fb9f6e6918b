#pragma once

#include "engine/core/Color.h"
#include "engine/core/geometry/Rectangle.h"
#include "tests/engine/core/support/Printers.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace QV
{
class ImageData;
}

namespace QV::Testing
{

/// Pixels in main memory: something to load as an image, or a screenshot to inspect.
///
///     EXPECT_THAT(picture.At(10, 20), IsColor(Color::Red));
///     EXPECT_EQ(picture.GetDrawnBounds(), RectI(10, 20, 32, 32));
class Picture
{
public:
    using Painter = std::function<Color(int x, int y)>;

    Picture(int width, int height, const Color& color);
    Picture(int width, int height, const Painter& painter);
    /// From 32-bit image data that has its pixels.
    explicit Picture(const ImageData& data);

    /// Red, green (top), blue and yellow (bottom) quarters.
    static Picture Quarters(int width, int height);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    /// Throws outside the picture.
    Color At(int x, int y) const;
    /// How many pixels pass IsColor, and the smallest rectangle around them (all 0 for none).
    int Count(const Color& color) const;
    RectI GetBoundsOf(const Color& color) const;
    /// The smallest rectangle around everything that is not black.
    RectI GetDrawnBounds() const;

    bool operator==(const Picture&) const = default;

    /// As RGBA, or as the 8-bit gray of the red channel. Missing folders are made.
    void WritePng(const std::filesystem::path& path, bool gray = false) const;
    /// Writes build/screenshots/<name>.png for a person to look at.
    void SaveScreenshot(const std::string& name) const;

private:
    RectI GetBoundsWhere(const std::function<bool(uint32_t)>& test) const;

    int width;
    int height;
    std::vector<uint32_t> pixels; // Packed ARGB.
};

void PrintTo(const Picture& picture, std::ostream* out);

/// Whether no channel differs by more than the rounding of 8-bit blending.
bool IsSameColor(uint32_t argb, uint32_t otherArgb);

MATCHER_P(IsColor, expected, "is about " + testing::PrintToString(Color(expected)))
{
    return IsSameColor(arg.Pack(), Color(expected).Pack());
}

} // namespace QV::Testing
