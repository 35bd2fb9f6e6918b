#pragma once

#include "engine/ui/effects/Video.h"

namespace QV
{
class SoundManager;
class TheoraData;

/// Plays an Ogg Theora file, from the moment it is opened. At every end it calls the hook "onEndReached" and queues
/// MessageId::VideoEnded; a file that cannot be played ends at its first tick.
class TheoraVideo : public Video
{
public:
    explicit TheoraVideo(const utf8string& fileName = {});
    ~TheoraVideo() override;

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    void Tick(int ms) override;
    void Render(Graphics& graphics) override;

    /// While a file is open only the name changes; the next loop, or Play after Stop, uses it.
    bool Open(const utf8string& name) override;
    void Play() override;
    /// Suspends the node too.
    void Pause() override;
    void Stop() override;
    bool IsPlaying() const override;
    bool IsPaused() const override;

private:
    bool OpenDecoder();
    void DecodeStep();
    void ReachEnd();
    /// Null unless the video has music of its own.
    SoundManager* GetMusicPlayer() const;

    std::unique_ptr<TheoraData> decoder;
};
} // namespace QV
