#include "engine/graphics/ImagePixels.h"

#include "engine/graphics/ImageData.h"
#include "engine/io/images/PixelBuffer.h"

namespace QV
{

bool CopyImageToImageData(const ImageLoader& loader, ImageData& data)
{
    if (!data.HasPixels())
        data.AllocatePixels();
    if (!data.Lock(Lockable::Write))
        return false;

    const PixelBuffer buffer{data.GetPixels(), data.GetFormat(), data.GetTextureWidth(), data.GetTextureHeight(),
                             data.GetPitch()};
    const bool copied = CopyImageToPixels(loader, 0, 0, data.GetWidth(), data.GetHeight(), buffer, 0, 0, true);
    data.Unlock();
    return copied;
}

} // namespace QV
