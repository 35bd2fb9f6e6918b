#pragma once

#include "engine/io/images/ImageLoader.h"

#include <span>

namespace QV
{

/// Reads the top level of a version 3 PVR file. Nothing is converted: the destination must have the file's format,
/// and compressed pixels are only copied as a whole.
class ImageLoaderPVR final : public ImageLoader
{
public:
    using ImageLoader::ImageLoader;

private:
    bool ReadHeader(ArchiveFile& source, Header& result) override;
    bool Decode() override { return !pixels.empty(); }
    void ReleaseDecoder() override { pixels = {}; }
    bool WriteRows(const Region& region, const Rows& rows) const override;

    /// Lies inside the file's own buffer.
    std::span<const uint8_t> pixels;
};

} // namespace QV
