#pragma once

namespace QV
{

class ImageData;
class ImageLoader;

/// Converts a whole loaded image of the same size into the image data, giving it pixel memory when it has none.
/// Where the texture is larger, the edges are repeated so that filtering does not darken them.
bool CopyImageToImageData(const ImageLoader& loader, ImageData& data);

} // namespace QV
