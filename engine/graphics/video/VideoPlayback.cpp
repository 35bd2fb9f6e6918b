#include "engine/graphics/video/VideoPlayback.h"

#include "engine/platform/Clock.h"

#include <algorithm>

namespace QV
{
void VideoPlayback::SetSoundFormat(Audio::PcmFormat value)
{
    const std::scoped_lock lock(mutex);
    format = value;
}

void VideoPlayback::ReleaseSound()
{
    const std::scoped_lock lock(mutex);
    soundReleased = true;
}

void VideoPlayback::EndSound()
{
    const std::scoped_lock lock(mutex);
    soundEnded = true;
}

bool VideoPlayback::HasRoom() const
{
    const std::scoped_lock lock(mutex);
    return filled < ring.size();
}

bool VideoPlayback::HasSoundQueued() const
{
    const std::scoped_lock lock(mutex);
    return filled > 0;
}

void VideoPlayback::Push(const Chunk& chunk)
{
    const std::scoped_lock lock(mutex);
    ring[(readIndex + filled) % ring.size()] = chunk;
    ++filled;
}

void VideoPlayback::FillAudio(std::span<std::int16_t> destination)
{
    std::ranges::fill(destination, 0);

    const std::scoped_lock lock(mutex);
    if (pauseMs || !soundReleased || (filled == 0 && !soundEnded))
        return;

    framesPlayed += chunkSamples / format.channels;
    startMs = GetMonotonicMs();
    if (filled > 0)
    {
        std::ranges::copy(ring[readIndex], destination.begin());
        readIndex = (readIndex + 1) % ring.size();
        --filled;
    }
}

double VideoPlayback::GetTime()
{
    const std::scoped_lock lock(mutex);
    const std::int64_t now = pauseMs ? *pauseMs : GetMonotonicMs();
    startMs = startMs.value_or(now);
    const double soundTime = framesPlayed > 0 ? static_cast<double>(framesPlayed) / format.rate : 0;
    return soundTime + static_cast<double>(now - *startMs) / 1000;
}

void VideoPlayback::Pause()
{
    const std::scoped_lock lock(mutex);
    pauseMs = pauseMs.value_or(GetMonotonicMs());
}

void VideoPlayback::Resume()
{
    const std::scoped_lock lock(mutex);
    if (pauseMs && startMs)
        *startMs += GetMonotonicMs() - *pauseMs;
    pauseMs.reset();
}

bool VideoPlayback::IsPaused() const
{
    const std::scoped_lock lock(mutex);
    return pauseMs.has_value();
}
} // namespace QV
