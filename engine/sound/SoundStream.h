#pragma once

#include "engine/core/BaseObject.h"
#include "engine/platform/audio/AudioTypes.h"

#include <memory>

namespace QV
{
class ArchiveFile;

/// One music file with its fade. The sound manager plays it; everyone else only holds it and passes it on.
class SoundStream : public BaseObject
{
public:
    SoundStream() = default;
    ~SoundStream() override;
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    /// How the audio kit reads the file of the stream that it is given as user data.
    static Audio::FileCallbacks GetFileCallbacks();

    const std::shared_ptr<ArchiveFile>& GetFile() const { return file; }
    void SetFile(std::shared_ptr<ArchiveFile> value) { file = std::move(value); }
    void SetDefaultVolume(float volume) { defaultVolume = volume; }

    /// Where the fade stands, 0..1.
    float GetLevel() const { return level; }
    /// From the first play until it is stopped; a pause keeps it open.
    bool IsOpen() const { return kitStream != Audio::StreamHandle::None; }

private:
    friend class SoundManager;

    bool Open(Audio::LoopMode mode);
    /// Goes on from where Pause left it.
    void Play();
    bool Pause();
    /// Only when the kit both stops and closes the stream is it closed here too, and the result true.
    bool StopAndClose();
    bool HasSameFile(const SoundStream& other) const;
    bool IsFading() const { return level != target; }
    float GetLevelAfter(int ms) const;

    Audio::StreamHandle kitStream = Audio::StreamHandle::None;
    int channel = Audio::noChannel;
    float defaultVolume = 1;
    float level = 1;
    float target = 1;
    float stepPerMs = 0;
    std::uint64_t savedPosition = 0;
    std::shared_ptr<ArchiveFile> file;
};
} // namespace QV
