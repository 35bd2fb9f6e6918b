#include "engine/graphics/video/OggTrack.h"

namespace QV
{
OggTrack::OggTrack(ogg_page& firstPage)
{
    ogg_stream_init(&stream, ogg_page_serialno(&firstPage));
    AddPage(firstPage);
}

OggTrack::~OggTrack()
{
    ogg_stream_clear(&stream);
}

void OggTrack::AddPage(ogg_page& page)
{
    ogg_stream_pagein(&stream, &page);
}

bool OggTrack::ReadHeaders()
{
    ogg_packet packet;
    while (!HasAllHeaders() && NextPacket(packet))
    {
        if (!ReadHeader(packet))
            return false;
        ++headersRead;
    }
    return headersRead > 0;
}

bool OggTrack::NextPacket(ogg_packet& packet)
{
    int result = 0;
    do
    {
        result = ogg_stream_packetout(&stream, &packet);
    } while (result < 0);
    return result > 0;
}
} // namespace QV
