#include "engine/platform/audio/VorbisHeaders.h"

#include <vorbis/codec.h>

#include <utility>

namespace Audio
{
namespace
{
constexpr int headerCount = 3;
constexpr std::size_t readBytes = 4096;

class HeaderReader
{
public:
    explicit HeaderReader(std::string_view file) : unread(file)
    {
        ogg_sync_init(&sync);
        ogg_stream_init(&stream, 0);
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }

    HeaderReader(const HeaderReader&) = delete;
    HeaderReader& operator=(const HeaderReader&) = delete;

    ~HeaderReader()
    {
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    }

    bool ReadHeader()
    {
        ogg_packet packet;
        int result = 0;
        while ((result = ogg_stream_packetout(&stream, &packet)) == 0 && ReadPage())
        {
        }
        return result > 0 && vorbis_synthesis_headerin(&info, &comment, &packet) == 0;
    }

    bool CanMakeDecoder()
    {
        vorbis_dsp_state decoder;
        if (vorbis_synthesis_init(&decoder, &info) != 0)
        {
            return false;
        }
        vorbis_dsp_clear(&decoder);
        return true;
    }

private:
    bool ReadPage()
    {
        ogg_page page;
        int result = 0;
        while ((result = ogg_sync_pageout(&sync, &page)) == 0 && !unread.empty())
        {
            const std::size_t count = unread.copy(ogg_sync_buffer(&sync, readBytes), readBytes);
            ogg_sync_wrote(&sync, static_cast<long>(count));
            unread.remove_prefix(count);
        }
        if (result <= 0)
        {
            return false;
        }
        if (std::exchange(isFirstPage, false))
        {
            ogg_stream_reset_serialno(&stream, ogg_page_serialno(&page));
        }
        return ogg_stream_pagein(&stream, &page) == 0;
    }

    std::string_view unread;
    bool isFirstPage = true;
    ogg_sync_state sync;
    ogg_stream_state stream;
    vorbis_info info;
    vorbis_comment comment;
};
} // namespace

bool HasValidVorbisHeaders(std::string_view file)
{
    HeaderReader reader(file);
    for (int header = 0; header < headerCount; ++header)
    {
        if (!reader.ReadHeader())
        {
            return false;
        }
    }
    return reader.CanMakeDecoder();
}
} // namespace Audio
