#pragma once

#include "engine/platform/audio/AudioTypes.h"

#include <cstddef>
#include <span>

namespace Audio
{
/// Where a stream gets its samples from.
class PcmSource
{
public:
    virtual ~PcmSource() = default;

    virtual PcmFormat GetFormat() const = 0;
    /// Writes whole frames and returns the number of samples written; 0 at the end.
    virtual std::size_t Read(std::span<std::int16_t> samples) = 0;
    virtual bool Seek(std::uint64_t frame) = 0;
};
} // namespace Audio
