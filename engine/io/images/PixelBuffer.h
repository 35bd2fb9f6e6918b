#pragma once

#include "engine/io/images/TextureFormat.h"

#include <cstdint>

namespace QV
{

class ImageLoader;

/// A view of someone else's pixel memory: `height` rows of `width` pixels that lie `pitch` bytes apart.
/// For a compressed format the memory is one block of GetImageBytes bytes.
struct PixelBuffer
{
    uint8_t* pixels = nullptr;
    TextureFormat format = TextureFormat::None;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

/// Copies the w x h rectangle at (x, y) of a loaded image to (destinationX, destinationY) of `target`, converting it
/// to the target's format. False when the rectangle does not fit or the loader refuses.
bool CopyImageToPixels(const ImageLoader& loader, int x, int y, int w, int h, const PixelBuffer& target,
                       int destinationX, int destinationY, bool extendEdges);

/// Repeats the outermost pixels of a rectangle one pixel outward on each side where the buffer has room, so that
/// filtering does not blend the picture with what lies beside it. Does nothing for a compressed format.
void ExtendEdges(const PixelBuffer& buffer, int x, int y, int w, int h);

} // namespace QV
