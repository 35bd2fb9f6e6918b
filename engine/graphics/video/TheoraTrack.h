#pragma once

#include "engine/graphics/video/OggTrack.h"

#include <theora/theoradec.h>

#include <optional>

namespace QV
{
struct PixelBuffer;

/// The pictures of a video.
class TheoraTrack : public OggTrack
{
public:
    explicit TheoraTrack(ogg_page& firstPage);
    ~TheoraTrack() override;

    /// The size of the coded frame, a multiple of 16. Known once all headers are read.
    int GetWidth() const;
    int GetHeight() const;
    bool StartDecoding();

    /// Decodes the next picture and gives its display time in seconds; nothing when it needs another page.
    std::optional<double> DecodePicture();
    /// Writes the picture that was decoded last, as RGBA.
    void ConvertPicture(const PixelBuffer& target);

private:
    bool ReadHeader(ogg_packet& packet) override;

    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
};
} // namespace QV
