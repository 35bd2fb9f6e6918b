#include "engine/platform/audio/CallbackSource.h"

#include <algorithm>

namespace Audio
{
CallbackSource::CallbackSource(StreamCallback callback, std::size_t bufferSamples, PcmFormat format)
    : callback(std::move(callback)), format(format), buffer(bufferSamples)
{
}

std::size_t CallbackSource::Read(std::span<std::int16_t> samples)
{
    if (unread.empty())
    {
        callback(buffer);
        unread = buffer;
    }
    const std::size_t count = std::min(samples.size(), unread.size());
    std::copy_n(unread.begin(), count, samples.begin());
    unread = unread.subspan(count);
    return count;
}
} // namespace Audio
