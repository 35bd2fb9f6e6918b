#include "engine/sound/Sound.h"

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/io/archives/ArchiveFile.h"
#include "engine/platform/audio/AudioKit.h"
#include "engine/sound/AudioErrors.h"
#include "engine/sound/SoundManager.h"

#include <algorithm>

namespace QV
{
namespace
{
bool IsAbout(float value, float neutral)
{
    return std::abs(value - neutral) <= 0.001f;
}
} // namespace

Sound::Sound(float defaultVolume, float defaultPan, float defaultPitch)
    : defaultVolume(defaultVolume), defaultPan(defaultPan), defaultPitch(defaultPitch)
{
}

Sound::~Sound()
{
    FSOUND_Sample_Free(sample);
}

bool Sound::Load(const utf8string& path)
{
    if (!SoundManager::IsAudioAvailable())
        return true;

    const auto file = OpenDataFile(path);
    if (!file)
        return false;

    FSOUND_Sample_Free(sample);
    sample = FSOUND_Sample_Load(std::as_bytes(file->LoadBytes()));
    if (sample == Audio::SampleHandle::None)
    {
        QV_LOG_ERROR("Can't load sound '%s': %s", path.c_str(), GetFmodErrorString(FSOUND_GetError()));
        return false;
    }
    return true;
}

int Sound::GetLengthMs() const
{
    const int mixRate = FSOUND_GetOutputRate();
    return mixRate > 0 ? static_cast<int>(std::uint64_t{1000} * FSOUND_Sample_GetLength(sample) / mixRate) : 0;
}

int Sound::GetFrequency(float pitch) const
{
    const auto ownRate = static_cast<float>(FSOUND_Sample_GetDefaults(sample).rate);
    return std::clamp(Truncate(ownRate * (defaultPitch * pitch)), Audio::minFrequency, Audio::maxFrequency);
}

int Sound::PlaySample(float volume, float pan, float pitch, bool looped)
{
    if (!SoundManager::IsAudioAvailable())
        return Audio::noChannel;
    if (sample == Audio::SampleHandle::None)
    {
        QV_LOG_ERROR("ERROR: Sample not found!");
        return Audio::noChannel;
    }

    SoundManager* manager = GetServices().soundManager;
    const float musicVolume = manager ? manager->GetMusicVolume() : 1;
    const float playVolume = volume == MusicVolume ? musicVolume : std::clamp(defaultVolume * volume, 0.0f, 1.0f);

    FSOUND_Sample_SetMode(sample, looped ? Audio::LoopMode::Normal : Audio::LoopMode::Off);
    const int channel = StartChannel(playVolume, std::clamp(defaultPan * pan, -1.0f, 1.0f), pitch);
    if (looped && channel != Audio::noChannel && manager)
        manager->AddLoopChannel(channel, "");
    return channel;
}

int Sound::StartChannel(float volume, float pan, float pitch) const
{
    if (IsAbout(volume, 1) && IsAbout(pan, 0) && IsAbout(defaultPitch * pitch, 1))
        return FSOUND_PlaySound(sample);

    // Paused until it is set up, so that its first milliseconds are not heard at full volume.
    const int channel = FSOUND_PlaySoundEx(sample, true);
    if (channel != Audio::noChannel)
    {
        FSOUND_SetVolume(channel, Truncate(volume * Audio::maxVolume));
        FSOUND_SetPan(channel, Truncate((pan + 1) * Audio::maxPan / 2));
        FSOUND_SetFrequency(channel, GetFrequency(pitch));
        FSOUND_SetPaused(channel, false);
    }
    return channel;
}

int Sound::PlayLoop(const utf8string& key, float volume, float pan, float pitch)
{
    StopLoop(key);
    return keyedLoops[key] = PlaySample(volume, pan, pitch, true);
}

void Sound::StopLoop(const utf8string& key)
{
    if (const auto loop = keyedLoops.find(key); loop != keyedLoops.end())
        FSOUND_StopSound(loop->second);
}
} // namespace QV
