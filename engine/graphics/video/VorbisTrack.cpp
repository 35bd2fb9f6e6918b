#include "engine/graphics/video/VorbisTrack.h"

#include "engine/core/Numeric.h"

#include <algorithm>

namespace QV
{
VorbisTrack::VorbisTrack(ogg_page& firstPage) : OggTrack(firstPage)
{
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
}

VorbisTrack::~VorbisTrack()
{
    // All four accept a structure that is still zeroed.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

bool VorbisTrack::ReadHeader(ogg_packet& packet)
{
    return vorbis_synthesis_headerin(&info, &comment, &packet) == 0;
}

bool VorbisTrack::StartDecoding()
{
    return vorbis_synthesis_init(&dsp, &info) == 0 && vorbis_block_init(&dsp, &block) == 0;
}

std::size_t VorbisTrack::Decode(std::span<std::int16_t> samples)
{
    std::size_t written = 0;
    while (const auto room = static_cast<int>((samples.size() - written) / info.channels))
    {
        float** channels = nullptr;
        const int frames = std::min(vorbis_synthesis_pcmout(&dsp, &channels), room);
        for (int frame = 0; frame < frames; ++frame)
        {
            for (const float* channel : std::span(channels, info.channels))
                samples[written++] = Truncate<std::int16_t>(std::clamp(channel[frame], -1.0f, 1.0f) * INT16_MAX);
        }

        if (frames > 0)
            vorbis_synthesis_read(&dsp, frames);
        else if (!DecodePacket())
            break;
    }
    return written;
}

bool VorbisTrack::DecodePacket()
{
    ogg_packet packet;
    if (!NextPacket(packet))
        return false;

    if (vorbis_synthesis(&block, &packet) == 0)
        vorbis_synthesis_blockin(&dsp, &block);
    return true;
}
} // namespace QV
