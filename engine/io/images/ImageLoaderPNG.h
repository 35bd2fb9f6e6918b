#pragma once

#include "engine/io/images/ImageLoader.h"

namespace QV
{

/// Reads PNG files of 8 bits a channel, and palette images of any depth. Colour images are converted to the format
/// that is asked for; gray images only go into a format of their own pixel size.
class ImageLoaderPNG final : public ImageLoader
{
public:
    explicit ImageLoaderPNG(const utf8string& name);
    ~ImageLoaderPNG() override;

private:
    class Decoder;

    bool ReadHeader(ArchiveFile& source, Header& result) override;
    bool Decode() override;
    void ReleaseDecoder() override;
    bool WriteRows(const Region& region, const Rows& rows) const override;
    bool ConvertsOnRequest() const override { return true; }

    std::unique_ptr<Decoder> decoder;
};

} // namespace QV
