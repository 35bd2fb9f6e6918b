#pragma once

#include "engine/platform/audio/AudioTypes.h"

#include <array>
#include <mutex>
#include <optional>
#include <span>

namespace QV
{
/// What a video shares with the audio kit's thread: two chunks of decoded sound, and the clock, which follows the
/// sound that the kit has taken. Without sound it follows the wall clock. Every call is thread-safe.
class VideoPlayback
{
public:
    static constexpr std::size_t chunkSamples = 8192;
    using Chunk = std::array<std::int16_t, chunkSamples>;

    void SetSoundFormat(Audio::PcmFormat value);
    /// Until then the kit gets silence, so that the sound does not run ahead of the first picture.
    void ReleaseSound();
    /// From then on silence counts as sound, which keeps the clock going.
    void EndSound();
    bool HasRoom() const;
    bool HasSoundQueued() const;
    /// Only while there is room.
    void Push(const Chunk& chunk);
    /// The audio kit's pull of one chunk.
    void FillAudio(std::span<std::int16_t> destination);

    /// In seconds. The clock starts with the first call.
    double GetTime();
    void Pause();
    void Resume();
    bool IsPaused() const;

private:
    mutable std::mutex mutex;
    Audio::PcmFormat format;
    std::array<Chunk, 2> ring{};
    std::size_t readIndex = 0;
    std::size_t filled = 0;
    bool soundReleased = false;
    bool soundEnded = false;
    std::uint64_t framesPlayed = 0;
    /// When the clock read `framesPlayed`.
    std::optional<std::int64_t> startMs;
    std::optional<std::int64_t> pauseMs;
};
} // namespace QV
