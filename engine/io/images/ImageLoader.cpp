#include "engine/io/images/ImageLoader.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/archives/ArchiveFile.h"
#include "engine/io/images/ImageLoaderJPEG.h"
#include "engine/io/images/ImageLoaderPNG.h"
#include "engine/io/images/ImageLoaderPVR.h"

namespace QV
{
namespace
{

/// A header costs nothing to forge, so what it claims is bounded before memory is set aside for it.
constexpr int64_t maxPixelCount = int64_t{16384} * 8192;

} // namespace

ImageLoader::ImageLoader(const utf8string& name) : name(name) {}

ImageLoader::~ImageLoader() = default;

bool ImageLoader::Preload()
{
    if (stage != Stage::Unloaded)
    {
        return true;
    }
    file = OpenDataFile(name);
    if (!file)
    {
        return Fail("it was not found");
    }
    if (!ReadHeader(*file, header) || header.width <= 0 || header.height <= 0)
    {
        return Fail("its header is damaged or of an unknown kind");
    }
    stage = Stage::Preloaded;
    return true;
}

bool ImageLoader::Load()
{
    if (stage == Stage::Loaded)
    {
        return true;
    }
    if (!Preload())
    {
        return false;
    }
    if (int64_t{header.width} * header.height > maxPixelCount)
    {
        return Fail("it is too big");
    }
    if (!Decode())
    {
        return Fail("its pixel data is damaged");
    }
    stage = Stage::Loaded;
    return true;
}

void ImageLoader::Unload()
{
    ReleaseDecoder();
    file.reset();
    header = {};
    stage = Stage::Unloaded;
}

bool ImageLoader::GetSize(int& width, int& height)
{
    if (!Preload())
    {
        return false;
    }
    width = header.width;
    height = header.height;
    return true;
}

TextureFormat ImageLoader::GetNativeFormat() const
{
    return header.format;
}

TextureFormat ImageLoader::GetDeliveredFormat(TextureFormat requested) const
{
    return stage != Stage::Unloaded && ConvertsOnRequest() ? requested : header.format;
}

bool ImageLoader::CopyRows(int x, int y, int w, int h, uint8_t* destination, TextureFormat format, int rowPadding) const
{
    const bool isInside = x >= 0 && y >= 0 && w >= 0 && h >= 0 && w <= header.width - x && h <= header.height - y;
    if (stage != Stage::Loaded || !isInside || !destination || rowPadding < 0)
    {
        return false;
    }
    if (!WriteRows({x, y, w, h}, {destination, GetRowBytes(format, w) + rowPadding, format}))
    {
        QV_LOG_ERROR("The image '%s' cannot be converted to the texture format asked for.", name.c_str());
        return false;
    }
    return true;
}

bool ImageLoader::Fail(const char* reason)
{
    QV_LOG_ERROR("The image '%s' cannot be read: %s.", name.c_str(), reason);
    Unload();
    return false;
}

std::unique_ptr<ImageLoader> CreateImageLoader(const utf8string& path)
{
    const utf8string extension = GetExtension(path);
    if (extension == "png")
    {
        return std::make_unique<ImageLoaderPNG>(path);
    }
    if (extension == "jpg" || extension == "jpeg")
    {
        return std::make_unique<ImageLoaderJPEG>(path);
    }
    if (extension == "pvr" || extension == "lzma")
    {
        return std::make_unique<ImageLoaderPVR>(path);
    }
    return nullptr;
}

} // namespace QV
