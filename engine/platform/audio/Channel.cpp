#include "engine/platform/audio/Channel.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Audio
{
namespace
{
constexpr int centrePan = 128;
constexpr float quarterTurn = std::numbers::pi_v<float> / 2;
/// Where OpenAL takes each of a pair of speakers to stand, from straight ahead.
constexpr float speakerAngle = std::numbers::pi_v<float> / 6;

float ToGain(int volume)
{
    return static_cast<float>(std::clamp(volume, 0, maxVolume)) / maxVolume;
}
} // namespace

Channel::Channel()
{
    alGenSources(1, &source);
}

Channel::~Channel()
{
    alDeleteSources(1, &source);
}

void Channel::Begin(int newHandle, PcmFormat newFormat)
{
    Stop();
    handle = newHandle;
    format = newFormat;
    SetPan(centrePan);
    SetFrequency(format.rate);
}

void Channel::BeginSample(int newHandle, const PcmBuffer& newSample, LoopMode mode)
{
    Begin(newHandle, newSample.GetFormat());
    sample = &newSample;
    paused = true;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(sample->GetId()));
    alSourcei(source, AL_LOOPING, mode == LoopMode::Normal);
    SetVolume(maxVolume, false);
}

void Channel::BeginStream(int newHandle, PcmFormat newFormat)
{
    Begin(newHandle, newFormat);
    paused = false;
    alSourcei(source, AL_LOOPING, AL_FALSE);
    SetVolume(maxVolume, true);
}

void Channel::Stop()
{
    ClearQueue();
    handle = noChannel;
    sample = nullptr;
}

int Channel::GetHandle() const
{
    // A stream's source also stops when its queue runs dry, which is not the stream's end.
    return sample && Query(AL_SOURCE_STATE) == AL_STOPPED ? noChannel : handle;
}

void Channel::SetPaused(bool pause)
{
    const bool resumes = paused && !pause;
    paused = pause;
    if (paused)
    {
        alSourcePause(source);
    }
    else if (resumes && sample)
    {
        alSourcePlay(source);
    }
}

void Channel::SetVolume(int newVolume, bool absolute)
{
    volume = newVolume;
    followsMaster = sample && !absolute;
    ApplyGain();
}

void Channel::SetMasterVolume(int newVolume)
{
    masterVolume = newVolume;
    ApplyGain();
}

void Channel::ApplyGain()
{
    alSourcef(source, AL_GAIN, ToGain(volume) * (followsMaster ? ToGain(masterVolume) : 1.0f));
}

void Channel::SetPan(int pan)
{
    const float side = std::clamp(static_cast<float>(pan - centrePan) / (maxPan - centrePan), -1.0f, 1.0f);

    // OpenAL pans a mono sound by its position and a stereo sound by the anticlockwise angles of its two halves.
    alSource3f(source, AL_POSITION, std::sin(side * quarterTurn), 0, -std::cos(side * quarterTurn));
    const float angles[] = {speakerAngle * std::min(1 - 2 * side, 1.0f), speakerAngle * std::max(-1 - 2 * side, -1.0f)};
    alSourcefv(source, AL_STEREO_ANGLES, angles);
}

void Channel::SetFrequency(int hertz)
{
    alSourcef(source, AL_PITCH, static_cast<float>(std::clamp(hertz, minFrequency, maxFrequency)) / format.rate);
}

void Channel::Queue(const PcmBuffer& buffer)
{
    const ALuint id = buffer.GetId();
    alSourceQueueBuffers(source, 1, &id);
}

bool Channel::UnqueuePlayed()
{
    if (Query(AL_BUFFERS_PROCESSED) == 0)
    {
        return false;
    }
    ALuint id = 0;
    alSourceUnqueueBuffers(source, 1, &id);
    return true;
}

void Channel::ClearQueue()
{
    alSourceRewind(source);
    alSourcei(source, AL_BUFFER, AL_NONE);
}

void Channel::PlayQueue()
{
    if (!paused && Query(AL_SOURCE_STATE) != AL_PLAYING)
    {
        alSourcePlay(source);
    }
}

int Channel::GetQueueOffset() const
{
    return Query(AL_SAMPLE_OFFSET);
}

ALint Channel::Query(ALenum property) const
{
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
}
} // namespace Audio
