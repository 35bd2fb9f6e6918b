#pragma once

#include "engine/platform/audio/AudioTypes.h"

#include <AL/al.h>

#include <span>

namespace Audio
{
/// Samples in OpenAL's memory. No channel may hold the buffer while it is filled or destroyed.
class PcmBuffer
{
public:
    PcmBuffer() { alGenBuffers(1, &id); }
    ~PcmBuffer() { alDeleteBuffers(1, &id); }
    PcmBuffer(const PcmBuffer&) = delete;
    PcmBuffer& operator=(const PcmBuffer&) = delete;

    void Fill(std::span<const std::int16_t> samples, PcmFormat samplesFormat)
    {
        format = samplesFormat;
        frameCount = static_cast<unsigned>(samples.size() / format.channels);
        alBufferData(id, format.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size_bytes()), format.rate);
    }

    ALuint GetId() const { return id; }
    PcmFormat GetFormat() const { return format; }
    unsigned GetFrameCount() const { return frameCount; }

private:
    ALuint id = 0;
    PcmFormat format;
    unsigned frameCount = 0;
};
} // namespace Audio
