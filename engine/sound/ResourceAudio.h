#pragma once

#include "engine/io/resources/ResourceObject.h"

namespace QV
{
/// What the sound and stream resources share: their file may ship in another format than the one that is listed.
class ResourceAudio : public ResourceObject
{
protected:
    enum class FileType
    {
        Mp3,
        M4a,
        Ogg
    };

    /// Whether the mounts hold the resource's file under its present name.
    bool FileExists() const;
    /// Renames the file to each type in turn, and stops at the first name that exists. The type's three letters are
    /// replaced wherever they stand in the path, so content keeps them out of its folder and file names.
    bool FindFileAs(std::initializer_list<FileType> types);
};
} // namespace QV
