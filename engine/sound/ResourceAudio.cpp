#include "engine/sound/ResourceAudio.h"

#include "engine/core/Services.h"
#include "engine/io/archives/ArchiveManager.h"

namespace QV
{
bool ResourceAudio::FileExists() const
{
    const ArchiveManager* archives = GetServices().archiveManager;
    return archives && archives->ContainsFile(GetFile());
}

bool ResourceAudio::FindFileAs(std::initializer_list<FileType> types)
{
    static constexpr const char* extensions[] = {"mp3", "m4a", "ogg"};

    for (const FileType type : types)
    {
        utf8string name = GetFile();
        for (const char* extension : extensions)
            name.Replace(extension, extensions[static_cast<int>(type)]);

        SetFile(name);
        if (FileExists())
            return true;
    }
    return false;
}
} // namespace QV
