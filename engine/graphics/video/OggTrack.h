#pragma once

#include <ogg/ogg.h>

namespace QV
{
/// One logical stream of an Ogg file: pages go in, packets come out. A subclass knows the codec.
class OggTrack
{
public:
    virtual ~OggTrack();
    OggTrack(const OggTrack&) = delete;
    OggTrack& operator=(const OggTrack&) = delete;

    /// Ignores the pages of other streams.
    void AddPage(ogg_page& page);
    /// Takes the header packets that have arrived. False when one of them is broken, or of another codec.
    bool ReadHeaders();
    bool HasAllHeaders() const { return headersRead == headerCount; }

protected:
    /// The track of the stream that starts with this page.
    explicit OggTrack(ogg_page& firstPage);

    virtual bool ReadHeader(ogg_packet& packet) = 0;
    /// False when it needs another page. Lost packets are passed over.
    bool NextPacket(ogg_packet& packet);

private:
    /// The same for both codecs.
    static constexpr int headerCount = 3;

    ogg_stream_state stream{};
    int headersRead = 0;
};
} // namespace QV
