#pragma once

#include "engine/ui/Sprite.h"

namespace QV
{
class SoundStream;

/// A sprite that shows a video: its settings and its face to scripts. A subclass does the playing.
class Video : public Sprite
{
public:
    explicit Video(const utf8string& fileName = {});
    Video(const Video&) = delete;

    static void RegisterLuaClass(LuaState* state);

    /// Stores the name; false when it is empty.
    virtual bool Open(const utf8string& name);
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;

    void Show(bool playToo);
    void Hide(bool pauseToo);

    const utf8string& GetFileName() const { return fileName; }
    float GetVolume() const { return volume; }
    void SetVolume(float value) { volume = value; }
    bool IsLooped() const { return looped; }
    void SetLooped(bool value) { looped = value; }
    /// At the end, pause on the last picture instead of stopping.
    bool GetHoldLastFrame() const { return holdLastFrame; }
    void SetHoldLastFrame(bool value) { holdLastFrame = value; }
    /// The music that plays along, by resource id; an unknown id means none.
    const std::shared_ptr<SoundStream>& GetCustomStream() const { return customStream; }
    void SetCustomStream(const utf8string& id);

private:
    utf8string fileName;
    float volume = 1;
    bool looped = false;
    bool holdLastFrame = true;
    std::shared_ptr<SoundStream> customStream;
};
} // namespace QV
