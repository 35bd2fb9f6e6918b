#include "engine/sound/ResourceStream.h"

#include "engine/io/archives/ArchiveFile.h"
#include "engine/sound/SoundStream.h"

namespace QV
{
void ResourceStream::Setup(const LuaVar& description)
{
    ResourceAudio::Setup(description);
    description.Read("volume", volume);
}

void ResourceStream::Load(ResourceManager* /*manager*/)
{
    if (!stream.Reclaim())
    {
        const auto created = std::make_shared<SoundStream>();
        stream.Hold(created);
        if (!FindFileAs({FileType::Ogg, FileType::Mp3, FileType::M4a}))
        {
            SetError(ResourceError::FileNotFound);
            return;
        }

        created->SetFile(OpenDataFile(GetFile()));
        created->SetDefaultVolume(volume);
        if (!created->GetFile())
            SetError(ResourceError::FileNotFound);
    }
    MarkLoaded();
}

void ResourceStream::Unload()
{
    ResourceAudio::Unload();
    stream.Release();
}
} // namespace QV
