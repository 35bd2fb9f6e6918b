#include "engine/sound/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/core/messages/Message.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/platform/audio/AudioKit.h"
#include "engine/script/LuaState.h"
#include "engine/sound/AudioErrors.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundStream.h"

#include <algorithm>
#include <atomic>

namespace QV
{
namespace
{
constexpr int mixRate = 44100;
constexpr int channelCount = 32;

// Sounds may be loaded on the resource loader's thread.
std::atomic<bool> audioAvailable = false;

/// A script function that calls the application's sound manager, and does nothing once that is gone.
template <class... Arguments>
auto OnCurrentManager(void (SoundManager::*method)(Arguments...))
{
    return [method](Arguments... arguments) {
        if (SoundManager* manager = GetServices().soundManager)
            (manager->*method)(arguments...);
    };
}
} // namespace

SoundManager::SoundManager(LuaState* state) : iTask("SoundManager")
{
    audioAvailable = Initialize();
    ApplyVolumes();
    if (!audioAvailable)
    {
        const int error = FSOUND_GetError();
        QV_LOG_ERROR("ERROR: Audio is not available. '%s' (id: %d)", GetFmodErrorString(error), error);
    }
    if (state)
        RegisterLuaFunctions(state);
}

SoundManager::~SoundManager()
{
    StopStreams();
    audioAvailable = false;
    FSOUND_Close();
}

bool SoundManager::IsAudioAvailable()
{
    return audioAvailable;
}

bool SoundManager::Initialize()
{
    FSOUND_File_SetCallbacks(SoundStream::GetFileCallbacks());
    if (FSOUND_Init(mixRate, channelCount))
        return true;

    const int error = FSOUND_GetError();
    QV_LOG_ERROR("'%s' (id: %d)", GetFmodErrorString(error), error);
    return false;
}

void SoundManager::RegisterLuaFunctions(LuaState* state)
{
    const LuaVar globals = state->GetGlobals();
    globals.SetField("loopSound", OnCurrentManager(&SoundManager::LoopSound));
    globals.SetField("stopAllLoops", OnCurrentManager(&SoundManager::StopAllLoops));
    globals.SetField("stopLoop", OnCurrentManager(&SoundManager::StopLoop));
    globals.SetField("setStreamVolumeTimed", OnCurrentManager(&SoundManager::SetStreamVolumeTimed));
}

void SoundManager::Update(int ms)
{
    if (!audioAvailable)
        return;

    CheckWindowState();
    UpdateMusic(ms);
}

void SoundManager::OnMessage(const Message& message)
{
    if (message.id == MessageId::FullScreenChanged || message.id == MessageId::IconifiedChanged ||
        message.id == MessageId::ActiveChanged)
    {
        CheckWindowState();
    }
}

void SoundManager::CheckWindowState()
{
    const iGameWindow* window = GetServices().window;
    const bool inactive = !window || !window->IsActive() || window->IsIconified();
    if (std::exchange(windowInactive, inactive) != inactive)
        ApplyVolumes();
}

void SoundManager::SetSoundVolume(float volume)
{
    soundVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void SoundManager::SetMusicVolume(float volume)
{
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void SoundManager::SetMuted(bool value)
{
    muted = value;
    ApplyVolumes();
}

void SoundManager::ApplyVolumes()
{
    FSOUND_SetSFXMasterVolume(IsSilenced() ? 0 : Truncate(soundVolume * Audio::maxVolume));
    for (SoundStream* stream : {playingStream.get(), incomingStream.get()})
    {
        if (stream)
            SetStreamVolume(*stream, stream->level);
    }
}

void SoundManager::LoopSound(const utf8string& name)
{
    ResourceManager* resources = GetServices().resourceManager;
    const auto sound = audioAvailable && resources ? resources->GetSound(name) : nullptr;
    if (sound)
        AddLoopChannel(sound->PlaySample(1, 0, 1, true), name);
}

void SoundManager::StopLoop(const utf8string& name)
{
    if (const auto loop = namedLoops.extract(name))
        std::ranges::for_each(loop.mapped(), FSOUND_StopSound);
}

void SoundManager::StopAllLoops()
{
    for (const auto& [name, channels] : namedLoops)
        std::ranges::for_each(channels, FSOUND_StopSound);
    namedLoops.clear();
}

void SoundManager::AddLoopChannel(int channel, const utf8string& name)
{
    namedLoops[name].push_back(channel);
}

void SoundManager::PauseLoops(bool pause)
{
    for (const auto& [name, channels] : namedLoops)
    {
        for (const int channel : channels)
            FSOUND_SetPaused(channel, pause);
    }
}
} // namespace QV
