#include "engine/sound/ResourceSound.h"

#include "engine/io/FileSystem.h"
#include "engine/sound/Sound.h"

namespace QV
{
void ResourceSound::Setup(const LuaVar& description)
{
    ResourceAudio::Setup(description);
    description.Read("volume", volume);
    description.Read("panning", panning);
    description.Read("pitch", pitch);

    if (GetFile().EndsWith(".ogg") || GetFile().EndsWith(".m4a"))
        SetFile(RemoveExtension(GetFile()) + ".mp3");
}

void ResourceSound::Load(ResourceManager* /*manager*/)
{
    if (!sound.Reclaim())
    {
        sound.Hold(std::make_shared<Sound>(volume, panning, pitch));
        if (!FileExists() && !FindFileAs({FileType::Mp3, FileType::M4a, FileType::Ogg}))
        {
            SetError(ResourceError::FileNotFound);
            return;
        }
        if (!sound.Get()->Load(GetFile()))
            SetError(ResourceError::Unspecified);
    }
    MarkLoaded();
}

void ResourceSound::Unload()
{
    ResourceAudio::Unload();
    sound.Release();
}
} // namespace QV
