#pragma once

#include "engine/core/iTask.h"
#include "engine/core/messages/iMessageListener.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace QV
{
class LuaState;
class SoundStream;

/// The audio system: the two volumes, named loops and the music. There is at most one; it runs the audio kit for as
/// long as it lives. Its owner enters it in the services, and makes it a frame task and a message listener.
///
/// Everything is silent while the game is muted and while its window is missing, inactive or minimised. Without a
/// sound device every call is harmless and gives its neutral result.
class SoundManager : public iTask, public iMessageListener
{
public:
    using StreamPtr = std::shared_ptr<SoundStream>;

    /// Defines "loopSound", "stopLoop", "stopAllLoops" and "setStreamVolumeTimed" in the state, which may be null.
    explicit SoundManager(LuaState* state);
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    static bool IsAudioAvailable();

    void Update(int ms) override;
    void OnMessage(const Message& message) override;
    /// Silences or restores the sound to fit the window. The main loop calls it while it runs no frames.
    void CheckWindowState();

    // Volumes, clamped to 0..1

    virtual float GetSoundVolume() const { return soundVolume; }
    virtual float GetMusicVolume() const { return musicVolume; }
    void SetSoundVolume(float volume);
    /// Reaches the music with the next frame.
    void SetMusicVolume(float volume);
    void SetMuted(bool value);
    /// Muted, or the window is away.
    bool IsSilenced() const { return muted || windowInactive; }
    void ApplyVolumes();

    // Loops. Every looped play of a sound is also filed under the empty name.

    /// `name` is a sound's resource id.
    void LoopSound(const utf8string& name);
    void StopLoop(const utf8string& name);
    void StopAllLoops();
    void AddLoopChannel(int channel, const utf8string& name);
    void PauseLoops(bool pause);

    // Music

    /// Ends any cross-fade and plays the stream at once. An empty stream resumes the playing one; the playing stream
    /// itself changes nothing, unless it was stopped.
    bool SwitchStream(StreamPtr stream);
    /// Fades the playing music out and, after the delay, the stream in from its start to `target` (0..1). The music
    /// that is playing already only resumes and fades to `target`, in `fadeOutMs`. An empty stream fades to silence.
    void CrossFadeStream(int fadeOutMs, float target, int fadeInMs, StreamPtr stream, int startDelayMs);
    /// Keeps the position. True when the music paused right now; with a fade it pauses later, and stays at level 0
    /// until it is faded in again.
    bool PauseStream(int fadeMs);
    bool IsPaused() const { return paused; }
    bool IsPausePending() const { return pausePending; }
    /// Fades the music, or during a cross-fade the incoming music, to a level.
    void SetStreamVolumeTimed(float volume, int ms);
    /// False makes the next stream that is opened play once.
    void SetLoopNextStream(bool loop) { loopNextStream = loop; }
    bool StopMusic();
    void StopStreams();
    const StreamPtr& GetPlayingStream() const { return playingStream; }

private:
    static bool Initialize();
    static void RegisterLuaFunctions(LuaState* state);

    bool PlayStream(const SoundStream* previous, StreamPtr stream);
    bool OpenStream(SoundStream& stream);
    static bool StopStream(const StreamPtr& stream);
    void FinishCrossFade();
    void FadeOutToPause(int fadeMs);
    void SetStreamVolume(SoundStream& stream, float level) const;
    static void SetStreamFade(SoundStream& stream, float from, float to, int ms);
    void UpdateMusic(int ms);
    void StepFade(SoundStream& stream, int ms);

    bool muted = false;
    bool windowInactive = false;
    float soundVolume = 1;
    float musicVolume = 1;
    StreamPtr playingStream;
    /// Only meaningful during a cross-fade; it may be empty then, or be the playing stream.
    StreamPtr incomingStream;
    bool crossFading = false;
    int startDelayMs = 0;
    bool pausePending = false;
    bool paused = false;
    bool loopNextStream = true;
    std::unordered_map<utf8string, std::vector<int>> namedLoops;
};
} // namespace QV
