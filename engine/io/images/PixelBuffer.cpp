#include "engine/io/images/PixelBuffer.h"

#include "engine/io/images/ImageLoader.h"

#include <cstring>

namespace QV
{
namespace
{

uint8_t* GetPixelAddress(const PixelBuffer& buffer, int x, int y)
{
    return buffer.pixels + int64_t{y} * buffer.pitch + GetRowBytes(buffer.format, x);
}

bool Holds(const PixelBuffer& buffer, int x, int y, int w, int h)
{
    return buffer.pixels && x >= 0 && y >= 0 && w > 0 && h > 0 && w <= buffer.width - x && h <= buffer.height - y;
}

void CopyRectangle(const PixelBuffer& buffer, int x, int y, int w, int h, int shiftX, int shiftY)
{
    if (!Holds(buffer, x + shiftX, y + shiftY, w, h))
    {
        return;
    }
    for (int row = y; row < y + h; ++row)
    {
        std::memcpy(GetPixelAddress(buffer, x + shiftX, row + shiftY), GetPixelAddress(buffer, x, row),
                    GetRowBytes(buffer.format, w));
    }
}

} // namespace

bool CopyImageToPixels(const ImageLoader& loader, int x, int y, int w, int h, const PixelBuffer& target,
                       int destinationX, int destinationY, bool extendEdges)
{
    if (!Holds(target, destinationX, destinationY, w, h))
    {
        return false;
    }
    if (IsCompressedFormat(target.format))
    {
        // Blocks span several rows, so compressed pixels only fit a target of their own width.
        return w == target.width && destinationY == 0 && loader.CopyRows(x, y, w, h, target.pixels, target.format, 0);
    }

    const int rowPadding = static_cast<int>(target.pitch - GetRowBytes(target.format, w));
    if (!loader.CopyRows(x, y, w, h, GetPixelAddress(target, destinationX, destinationY), target.format, rowPadding))
    {
        return false;
    }
    if (extendEdges)
    {
        ExtendEdges(target, destinationX, destinationY, w, h);
    }
    return true;
}

void ExtendEdges(const PixelBuffer& buffer, int x, int y, int w, int h)
{
    if (IsCompressedFormat(buffer.format) || !Holds(buffer, x, y, w, h))
    {
        return;
    }
    CopyRectangle(buffer, x, y, w, 1, 0, -1);
    CopyRectangle(buffer, x, y + h - 1, w, 1, 0, 1);
    CopyRectangle(buffer, x, y, 1, h, -1, 0);
    CopyRectangle(buffer, x + w - 1, y, 1, h, 1, 0);
}

} // namespace QV
