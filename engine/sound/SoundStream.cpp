#include "engine/sound/SoundStream.h"

#include "engine/core/Log.h"
#include "engine/io/archives/ArchiveFile.h"
#include "engine/platform/audio/AudioKit.h"
#include "engine/sound/AudioErrors.h"

#include <algorithm>

namespace QV
{
namespace
{
ArchiveFile& FileOf(void* handle)
{
    return *static_cast<ArchiveFile*>(handle);
}

void* SoundFileOpen(void* userData, const char* /*name*/)
{
    ArchiveFile* file = static_cast<SoundStream*>(userData)->GetFile().get();
    if (!file)
        return nullptr;

    file->Open();
    const bool stillCompressed = file->GetStoredSize() != file->GetSize();
    if (stillCompressed)
        file->LoadIntoMemory();
    return file;
}

void SoundFileClose(void* handle)
{
    // A file in memory cannot be opened again, and music is opened anew whenever it returns.
    if (FileOf(handle).GetMode() != ArchiveFile::Mode::Memory)
        FileOf(handle).Close();
}

int SoundFileRead(void* handle, void* buffer, int size)
{
    return FileOf(handle).Read(buffer, 1, size);
}

int SoundFileSeek(void* handle, int position, signed char mode)
{
    return static_cast<int>(FileOf(handle).Seek(position, static_cast<SeekOrigin>(mode)));
}

int SoundFileTell(void* handle)
{
    return static_cast<int>(FileOf(handle).GetPosition());
}
} // namespace

SoundStream::~SoundStream()
{
    if (IsOpen())
        FSOUND_Stream_Close(kitStream);
}

Audio::FileCallbacks SoundStream::GetFileCallbacks()
{
    return {SoundFileOpen, SoundFileClose, SoundFileRead, SoundFileSeek, SoundFileTell};
}

bool SoundStream::Open(Audio::LoopMode mode)
{
    const utf8string path = file->GetFullPath();
    kitStream = FSOUND_Stream_Open(path.c_str(), mode, this);
    if (!IsOpen())
    {
        QV_LOG_ERROR("ERROR: Can't open stream '%s'. Seems to be wrong file format! FMOD: %s", path.c_str(),
                     GetFmodErrorString(FSOUND_GetError()));
    }
    return IsOpen();
}

void SoundStream::Play()
{
    if (savedPosition != 0)
        FSOUND_Stream_SetPosition(kitStream, std::exchange(savedPosition, 0));
    channel = FSOUND_Stream_Play(kitStream);
}

bool SoundStream::Pause()
{
    savedPosition = FSOUND_Stream_GetPosition(kitStream);
    return FSOUND_Stream_Stop(kitStream);
}

bool SoundStream::StopAndClose()
{
    if (!IsOpen() || !FSOUND_Stream_Stop(kitStream) || !FSOUND_Stream_Close(kitStream))
        return false;

    kitStream = Audio::StreamHandle::None;
    channel = Audio::noChannel;
    return true;
}

bool SoundStream::HasSameFile(const SoundStream& other) const
{
    return file && other.file && file->GetFullPath() == other.file->GetFullPath();
}

float SoundStream::GetLevelAfter(int ms) const
{
    const float change = static_cast<float>(ms) * stepPerMs;
    return level < target ? std::min(level + change, target) : std::max(level - change, target);
}
} // namespace QV
