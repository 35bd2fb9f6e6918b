#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/text/utf8string.h"
#include "engine/io/resources/ResourceObject.h"

#include <cstdint>
#include <vector>

namespace QV
{

enum class MaskKind
{
    Alpha, ///< One gray byte a pixel.
    Bit,   ///< One bit a pixel, most significant first, rows not padded; set means solid.
};

/// Which pixels of a picture are solid, read from an 8-bit gray PNG. Its frames are stacked vertically.
class Mask : public BaseObject
{
public:
    Mask(const utf8string& filePath, MaskKind kind, int frameCount = 1);

    /// In a bit mask, the pixels at or above the threshold (0 to 1) are solid. A failed load changes nothing.
    ResourceError Load(float threshold);

    MaskKind GetKind() const { return kind; }
    /// The size of the whole picture, all frames together.
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    /// At least 1.
    int GetFrameCount() const { return frameCount; }
    int GetFrameHeight() const { return height / frameCount; }
    const std::vector<uint8_t>& GetData() const { return data; }

    /// The gray value at a point of a frame (0 or 255 in a bit mask); 0 outside the frame or for no such frame.
    uint8_t GetValue(int x, int y, int frame = 0) const;
    bool IsSolid(int x, int y, int frame = 0) const { return GetValue(x, y, frame) != 0; }

private:
    void MakeBitMask(float threshold);

    utf8string filePath;
    MaskKind kind;
    int frameCount;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> data;
};

} // namespace QV
