#pragma once

#include "engine/platform/audio/AudioTypes.h"
#include "engine/scene/GameNode.h"

namespace QV
{
class Sound;

/// Plays one sound on behalf of several users. It counts them, does not restart the sound too often, and stops it
/// when the last one has gone. Without audio it does nothing, and its setters do not even store their values.
class SoundNode : public GameNode
{
public:
    explicit SoundNode(std::shared_ptr<Sound> sound = nullptr);
    ~SoundNode() override;

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    void Tick(int ms) override;

    /// Counts a user and returns the channel. With "maxUsers" reached, an unforced play only starts the sound when
    /// it is no loop and "minStartInterval" has passed. A one-shot that started releases its user when it ends.
    int Play(float playVolume, float pan, float playPitch, bool loop, bool force);
    /// With the node's own volume, panning and pitch.
    int PlayDefault(bool loop);
    /// Releases one user, or all when forced. True when that stopped the sound.
    bool Stop(bool force = false);
    /// Suspends the node too.
    bool SetPaused(bool value);
    bool IsPaused() const { return paused; }

    const std::shared_ptr<Sound>& GetSound() const { return sound; }
    int GetUsers() const { return users; }

    float GetVolume() const { return volume; }
    void SetVolume(float value);
    float GetPanning() const { return panning; }
    void SetPanning(float value);
    float GetPitch() const { return pitch; }
    void SetPitch(float value);

private:
    static std::shared_ptr<Sound> FindSound(const LuaVar& description);
    int GetLengthMs() const;
    bool IsTooSoonToRestart() const;
    void PanByScreenPosition();

    std::shared_ptr<Sound> sound;
    int channel = Audio::noChannel;
    bool looped = false;
    bool paused = false;
    int users = 0;
    float volume = 1;
    float panning = 0;
    float pitch = 1;
    bool screenPosPanning = false;
    float panMinValue = -1;
    float panMaxValue = 1;
    bool forcedRestart = false;
    bool forcedStop = false;
    int maxUsers = 1;
    int remainingMs = 0;
    int minStartInterval = 200;
};
} // namespace QV
