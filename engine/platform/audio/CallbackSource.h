#pragma once

#include "engine/platform/audio/AudioKit.h"
#include "engine/platform/audio/PcmSource.h"

#include <vector>

namespace Audio
{
/// Hands out a callback's fixed-size buffers in pieces, asking for the next one only when it is needed.
class CallbackSource : public PcmSource
{
public:
    CallbackSource(StreamCallback callback, std::size_t bufferSamples, PcmFormat format);

    PcmFormat GetFormat() const override { return format; }
    std::size_t Read(std::span<std::int16_t> samples) override;
    bool Seek(std::uint64_t) override { return false; }

private:
    StreamCallback callback;
    PcmFormat format;
    std::vector<std::int16_t> buffer;
    std::span<const std::int16_t> unread;
};
} // namespace Audio
