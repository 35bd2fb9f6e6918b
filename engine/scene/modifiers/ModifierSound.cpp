#include "engine/scene/modifiers/ModifierSound.h"

#include "engine/core/Services.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/platform/audio/AudioKit.h"
#include "engine/scene/SoundNode.h"
#include "engine/sound/Sound.h"

namespace QV
{

namespace
{

std::shared_ptr<Sound> FindSound(const utf8string& id)
{
    ResourceManager* resources = GetServices().resourceManager;
    return resources ? resources->GetSound(id) : nullptr;
}

} // namespace

ModifierSound::ModifierSound(std::shared_ptr<Sound> sound, float volume, float pan, float pitch, Mode mode)
    : sound(std::move(sound)), volume(volume), pan(pan), pitch(pitch), mode(mode)
{
}

ModifierSound::ModifierSound(const utf8string& soundId, float volume, float pan, float pitch, Mode mode)
    : ModifierSound(FindSound(soundId), volume, pan, pitch, mode)
{
}

ModifierSound::~ModifierSound()
{
    StopOwnLoop();
}

ModifierPtr ModifierSound::Create(std::shared_ptr<Sound> sound, float volume, float pan, float pitch, bool loop)
{
    return std::make_shared<ModifierSound>(std::move(sound), volume, pan, pitch, loop ? Loop : Play);
}

ModifierPtr CreateModifierSound(const utf8string& soundId, float volume, float pan, float pitch)
{
    return ModifierSound::Create(FindSound(soundId), volume, pan, pitch);
}

void ModifierSound::SetSoundNode(const SmartPtr<SoundNode>& node)
{
    soundNode = node;
    SetClient(node);
}

int ModifierSound::Tick(int ms)
{
    StartOnce();
    if (mode == LoopUntilCancelled && !IsFinished())
        return Running;

    int leftOver = ms;
    if (mode == PlayAndWait)
    {
        remaining -= ms;
        leftOver = -remaining;
    }
    if (leftOver >= 0)
        Finish();
    return leftOver;
}

void ModifierSound::Finish()
{
    Modifier::Finish();
    StartOnce();
}

void ModifierSound::SetCancelled(bool value)
{
    if (value)
        StopOwnLoop();
    Modifier::SetCancelled(value);
}

void ModifierSound::StartOnce()
{
    if (std::exchange(played, true))
        return;

    const bool loop = mode == Loop || mode == LoopUntilCancelled;
    if (sound)
    {
        channel = sound->PlaySample(volume, pan, pitch, loop);
        remaining = sound->GetLengthMs();
    }
    else if (soundNode)
    {
        soundNode->Stop();
        soundNode->Play(volume, pan, pitch, loop, false);
        remaining = soundNode->GetSound() ? soundNode->GetSound()->GetLengthMs() : 0;
    }
    else
        Modifier::Finish();
}

void ModifierSound::StopOwnLoop()
{
    if (mode != LoopUntilCancelled)
        return;
    if (soundNode)
        soundNode->Stop(true);
    if (channel != Audio::noChannel)
        FSOUND_StopSound(std::exchange(channel, Audio::noChannel));
}

} // namespace QV
