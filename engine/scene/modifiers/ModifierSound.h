#pragma once

#include "engine/platform/audio/AudioTypes.h"
#include "engine/scene/Modifier.h"

namespace QV
{

class Sound;
class SoundNode;

/// Plays a sound when it is reached, or when it is completed beforehand. Volume, pan and pitch are factors on the
/// sound's own.
class ModifierSound : public Modifier
{
public:
    enum Mode
    {
        Play = 0,
        /// Nothing stops this loop.
        Loop = 1,
        PlayAndWait = 2,
        /// The step runs, and the sound loops, until the step is cancelled or destroyed.
        LoopUntilCancelled = 3
    };

    ModifierSound(std::shared_ptr<Sound> sound, float volume, float pan, float pitch, Mode mode);
    ModifierSound(const utf8string& soundId, float volume, float pan, float pitch, Mode mode);
    ~ModifierSound() override;

    static ModifierPtr Create(std::shared_ptr<Sound> sound, float volume = 1, float pan = 0, float pitch = 1,
                              bool loop = false);

    /// Plays through the node when there is no sound of its own. The node becomes the client too.
    void SetSoundNode(const SmartPtr<SoundNode>& node);

    int Tick(int ms) override;
    void Finish() override;
    void SetCancelled(bool value) override;

private:
    void StartOnce();
    void StopOwnLoop();

    std::shared_ptr<Sound> sound;
    SmartPtr<SoundNode> soundNode;
    float volume;
    float pan;
    float pitch;
    Mode mode;
    bool played = false;
    int remaining = 0;
    int channel = Audio::noChannel;
};

ModifierPtr CreateModifierSound(const utf8string& soundId, float volume = 1, float pan = 0, float pitch = 1);

} // namespace QV
