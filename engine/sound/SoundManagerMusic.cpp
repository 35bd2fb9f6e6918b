#include "engine/core/Numeric.h"
#include "engine/platform/audio/AudioKit.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundStream.h"

#include <algorithm>

namespace QV
{
bool SoundManager::SwitchStream(StreamPtr stream)
{
    if (!IsAudioAvailable())
        return false;

    const bool samePlaying = stream == playingStream;
    if (samePlaying && (!stream || stream->IsOpen() || crossFading))
        return true;

    if (std::exchange(crossFading, false))
        StopStreams();
    if (!stream || samePlaying)
        return PlayStream(nullptr, playingStream);

    // Music that was once faded out would otherwise return as silence.
    if (stream->target == 0)
        SetStreamFade(*stream, 1, 1, 0);
    return PlayStream(playingStream.get(), stream);
}

void SoundManager::CrossFadeStream(int fadeOutMs, float target, int fadeInMs, StreamPtr stream, int delayMs)
{
    if (!playingStream)
    {
        SwitchStream(stream);
        return;
    }
    if (!crossFading && stream && stream->HasSameFile(*playingStream))
    {
        SetStreamFade(*playingStream, playingStream->level, target, fadeOutMs);
        SwitchStream(nullptr);
        return;
    }

    if (crossFading)
        FinishCrossFade();
    crossFading = true;
    incomingStream = stream;
    startDelayMs = delayMs;
    if (playingStream)
        SetStreamFade(*playingStream, playingStream->level, 0, fadeOutMs);
    if (stream)
        SetStreamFade(*stream, 0, target, fadeInMs);
    PlayStream(playingStream.get(), stream);
}

bool SoundManager::PlayStream(const SoundStream* previous, StreamPtr stream)
{
    if (stream.get() == previous)
        return true;

    pausePending = false;
    paused = false;
    if (!stream)
        return false;

    if (stream != playingStream)
    {
        const bool joinsAsIncoming = crossFading && playingStream;
        StopStream(joinsAsIncoming ? stream : std::exchange(playingStream, stream));
    }
    if (!OpenStream(*stream))
        return false;

    stream->Play();
    SetStreamVolume(*stream, stream->level);
    return stream->channel != Audio::noChannel;
}

bool SoundManager::OpenStream(SoundStream& stream)
{
    if (stream.IsOpen() || !stream.file)
        return stream.IsOpen();
    return stream.Open(std::exchange(loopNextStream, true) ? Audio::LoopMode::Normal : Audio::LoopMode::Off);
}

bool SoundManager::PauseStream(int fadeMs)
{
    if (!playingStream || paused || pausePending)
        return false;
    if (fadeMs != 0)
    {
        FadeOutToPause(fadeMs);
        return false;
    }
    if (!playingStream->IsOpen())
        return false;

    if (crossFading)
        FinishCrossFade();
    paused = playingStream && playingStream->Pause();
    return paused;
}

void SoundManager::FadeOutToPause(int fadeMs)
{
    pausePending = true;
    SetStreamFade(*playingStream, playingStream->level, 0, fadeMs);
    if (crossFading && incomingStream)
    {
        SetStreamFade(*incomingStream, incomingStream->level, 0, fadeMs);
        startDelayMs = 0;
    }
}

bool SoundManager::StopStream(const StreamPtr& stream)
{
    return stream && stream->StopAndClose();
}

bool SoundManager::StopMusic()
{
    return StopStream(playingStream);
}

void SoundManager::StopStreams()
{
    StopStream(playingStream);
    StopStream(incomingStream);
}

void SoundManager::FinishCrossFade()
{
    if (playingStream != incomingStream)
        StopStream(playingStream);
    std::swap(playingStream, incomingStream);
    crossFading = false;
}

void SoundManager::SetStreamVolumeTimed(float volume, int ms)
{
    const StreamPtr& faded = crossFading ? incomingStream : playingStream;
    if (playingStream && faded)
        SetStreamFade(*faded, playingStream->level, volume, ms);
}

void SoundManager::SetStreamVolume(SoundStream& stream, float level) const
{
    stream.level = std::clamp(level, 0.0f, 1.0f);
    const float volume = IsSilenced() ? 0 : stream.defaultVolume * stream.level * musicVolume;
    if (stream.IsOpen())
        FSOUND_SetVolumeAbsolute(stream.channel, Truncate(volume * Audio::maxVolume));
}

void SoundManager::SetStreamFade(SoundStream& stream, float from, float to, int ms)
{
    stream.level = from;
    stream.target = to;
    stream.stepPerMs = std::abs(to - from) / static_cast<float>(std::max(ms, 1));
}

void SoundManager::UpdateMusic(int ms)
{
    if (!playingStream)
        return;

    StepFade(*playingStream, ms);
    if (incomingStream && incomingStream != playingStream)
        StepFade(*incomingStream, ms);
    if (playingStream->IsFading())
        return;

    if (std::exchange(pausePending, false))
        PauseStream(0);
    if (crossFading && incomingStream && !incomingStream->IsFading())
        FinishCrossFade();
}

void SoundManager::StepFade(SoundStream& stream, int ms)
{
    const bool waitsToStart = crossFading && &stream == incomingStream.get() && startDelayMs != 0;
    if (waitsToStart)
    {
        // It has been playing silently since the cross-fade began.
        startDelayMs = std::max(startDelayMs - ms, 0);
        if (startDelayMs == 0)
            FSOUND_Stream_SetPosition(stream.kitStream, 0);
    }
    SetStreamVolume(stream, waitsToStart ? stream.level : stream.GetLevelAfter(ms));
}
} // namespace QV
