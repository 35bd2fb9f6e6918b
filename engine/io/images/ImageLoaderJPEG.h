#pragma once

#include "engine/io/images/ImageLoader.h"

namespace QV
{

/// Reads colour and gray JPEG files, and writes them as opaque 32-bit pixels. CMYK files are refused.
class ImageLoaderJPEG final : public ImageLoader
{
public:
    explicit ImageLoaderJPEG(const utf8string& name);
    ~ImageLoaderJPEG() override;

private:
    class Decoder;

    bool ReadHeader(ArchiveFile& source, Header& result) override;
    bool Decode() override;
    void ReleaseDecoder() override;
    bool WriteRows(const Region& region, const Rows& rows) const override;

    std::unique_ptr<Decoder> decoder;
};

} // namespace QV
