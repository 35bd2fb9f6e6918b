#include "engine/scene/SoundNode.h"

#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/platform/audio/AudioKit.h"
#include "engine/script/LuaClass.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"

namespace QV
{
namespace
{
constexpr float minPitch = 0.0001f;
constexpr float maxPitch = 7056;
constexpr float centrePan = 128;
} // namespace

SoundNode::SoundNode(std::shared_ptr<Sound> sound) : sound(std::move(sound))
{
    SetLuaClass("SoundNode");
}

SoundNode::~SoundNode()
{
    FSOUND_StopSound(channel);
}

void SoundNode::RegisterLuaClass(LuaState* state)
{
    LuaClass<SoundNode, GameNode>(state, "SoundNode")
        .Property("looped", &SoundNode::looped)
        .Property("volume", &SoundNode::GetVolume, &SoundNode::SetVolume)
        .Property("panning", &SoundNode::GetPanning, &SoundNode::SetPanning)
        .Property("pitch", &SoundNode::GetPitch, &SoundNode::SetPitch)
        .Property("screenPosPanning", &SoundNode::screenPosPanning)
        .Property("forcedRestart", &SoundNode::forcedRestart)
        .Property("forcedStop", &SoundNode::forcedStop)
        .Property("maxUsers", &SoundNode::maxUsers)
        .Property("minStartInterval", &SoundNode::minStartInterval);
}

void SoundNode::Setup(const LuaVar& description)
{
    GameNode::Setup(description);
    if (auto found = FindSound(description))
        sound = std::move(found);
    description.Read("panMinValue", panMinValue);
    description.Read("panMaxValue", panMaxValue);
}

std::shared_ptr<Sound> SoundNode::FindSound(const LuaVar& description)
{
    const LuaVar value = description.GetField("sound");
    if (!value.IsString())
        return SharedFrom(value.ToObject<Sound>());

    ResourceManager* resources = GetServices().resourceManager;
    const utf8string section = description.Get("section", "");
    const utf8string id = section.empty() ? value.ToString() : value.ToString() + ":" + section;
    return resources ? resources->GetSound(id) : nullptr;
}

void SoundNode::Tick(int ms)
{
    if (remainingMs > 0)
    {
        remainingMs -= ms;
        if (!looped && remainingMs <= 0 && users > 0)
            Stop(false);
    }
    if (screenPosPanning)
        PanByScreenPosition();
}

void SoundNode::PanByScreenPosition()
{
    // The left edge of the screen is the centre of the sound, and the right edge its right.
    const iGameWindow* window = GetServices().window;
    if (GetParent() && window && window->GetUnitWidth() > 0)
        SetPanning(GetParent()->GetScreenX() / window->GetUnitWidth());
}

int SoundNode::Play(float playVolume, float pan, float playPitch, bool loop, bool force)
{
    if (!SoundManager::IsAudioAvailable())
        return Audio::noChannel;

    loop = loop || looped;
    const bool limited = !force && !forcedRestart && users >= maxUsers;
    ++users;
    if (limited && (loop || IsTooSoonToRestart()))
        return channel;

    channel = sound ? sound->PlaySample(playVolume, pan, playPitch, loop) : Audio::noChannel;
    looped = loop;
    remainingMs = GetLengthMs();
    return channel;
}

int SoundNode::PlayDefault(bool loop)
{
    return Play(volume, panning, pitch, loop, false);
}

int SoundNode::GetLengthMs() const
{
    return sound ? sound->GetLengthMs() : 0;
}

bool SoundNode::IsTooSoonToRestart() const
{
    return static_cast<unsigned>(GetLengthMs() - remainingMs) < static_cast<unsigned>(minStartInterval);
}

bool SoundNode::Stop(bool force)
{
    force = force || forcedStop;
    if (users == 0 && !force)
        return false;

    users = force ? 0 : users - 1;
    if (users > 0)
        return false;

    paused = false;
    return FSOUND_StopSound(std::exchange(channel, Audio::noChannel));
}

bool SoundNode::SetPaused(bool value)
{
    if (!SoundManager::IsAudioAvailable())
        return false;

    SetSuspended(value);
    paused = value;
    return FSOUND_SetPaused(channel, value);
}

void SoundNode::SetVolume(float value)
{
    if (!SoundManager::IsAudioAvailable())
        return;

    volume = std::clamp(value, 0.0f, 1.0f);
    FSOUND_SetVolume(channel, Truncate(volume * (sound ? sound->GetDefaultVolume() : 1) * Audio::maxVolume));
}

void SoundNode::SetPanning(float value)
{
    if (!SoundManager::IsAudioAvailable())
        return;

    // Not std::clamp: a description may give the bounds the wrong way round.
    panning = std::min(std::max(value, panMinValue), panMaxValue);
    const float side = panning * (sound ? sound->GetDefaultPan() : 1);
    FSOUND_SetPan(channel, Truncate(centrePan + side * (Audio::maxPan - centrePan)));
}

void SoundNode::SetPitch(float value)
{
    if (!SoundManager::IsAudioAvailable())
        return;

    pitch = std::clamp(value, minPitch, maxPitch);
    if (sound)
        FSOUND_SetFrequency(channel, sound->GetFrequency(pitch));
}
} // namespace QV
