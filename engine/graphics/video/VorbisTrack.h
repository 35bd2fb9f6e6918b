#pragma once

#include "engine/graphics/video/OggTrack.h"
#include "engine/platform/audio/AudioTypes.h"

#include <vorbis/codec.h>

#include <span>

namespace QV
{
/// The sound of a video.
class VorbisTrack : public OggTrack
{
public:
    explicit VorbisTrack(ogg_page& firstPage);
    ~VorbisTrack() override;

    /// Once all headers are read.
    bool StartDecoding();
    Audio::PcmFormat GetFormat() const { return {info.channels, static_cast<int>(info.rate)}; }
    /// Writes interleaved samples and returns their number; fewer than asked for when it needs another page.
    std::size_t Decode(std::span<std::int16_t> samples);

private:
    bool ReadHeader(ogg_packet& packet) override;
    bool DecodePacket();

    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
};
} // namespace QV
