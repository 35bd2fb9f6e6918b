#pragma once

#include "engine/core/text/utf8string.h"

#include <cstdint>

namespace QV
{

/// What the archive list says about one file that needs special treatment.
struct ArchiveInfo
{
    /// The file is five bytes of LZMA properties followed by a raw LZMA stream.
    bool isCompressed = false;
    uint32_t fileSize = 0;
    uint32_t decompressedFileSize = 0;
    utf8string downloadURL;
};

} // namespace QV
