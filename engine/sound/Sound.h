#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/text/ToStringable.h"
#include "engine/platform/audio/AudioTypes.h"

#include <unordered_map>

namespace QV
{
/// One sound effect, decoded whole. Every play multiplies its own volume, pan and pitch by the sound's defaults.
/// Without audio it loads successfully, has length 0 and plays nothing. Destroying it ends its plays.
class Sound : public BaseObject, public ToStringable
{
public:
    /// As a play's volume: use the music volume in place of the sound's own.
    static constexpr float MusicVolume = -1;

    Sound(float defaultVolume, float defaultPan, float defaultPitch);
    ~Sound() override;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool Load(const utf8string& path);

    Audio::SampleHandle GetSample() const { return sample; }
    float GetDefaultVolume() const { return defaultVolume; }
    float GetDefaultPan() const { return defaultPan; }
    /// Counted at the mixing rate, so a sound recorded at 22,050 Hz reports half its length.
    int GetLengthMs() const;
    /// The rate at which a channel plays this sound with that pitch.
    int GetFrequency(float pitch) const;

    /// Returns the channel, or `Audio::noChannel`. A loop also joins the sound manager's loops under the empty name,
    /// which scenes stop when they end.
    int PlaySample(float volume = 1, float pan = 0, float pitch = 1, bool looped = false);
    /// Replaces the loop that was started under the same key.
    int PlayLoop(const utf8string& key, float volume = 1, float pan = 0, float pitch = 1);
    void StopLoop(const utf8string& key);

private:
    int StartChannel(float volume, float pan, float pitch) const;

    Audio::SampleHandle sample = Audio::SampleHandle::None;
    float defaultVolume;
    float defaultPan;
    float defaultPitch;
    std::unordered_map<utf8string, int> keyedLoops;
};
} // namespace QV
