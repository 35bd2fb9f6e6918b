#pragma once

#include <ogg/ogg.h>

#include <memory>

namespace QV
{
class ArchiveFile;

/// Reads an Ogg file page by page, passing over whatever fails its checksum.
class OggReader
{
public:
    explicit OggReader(std::shared_ptr<ArchiveFile> file);
    ~OggReader();
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    /// False at the end of the file. The page is valid until the next call.
    bool NextPage(ogg_page& page);

private:
    bool ReadBlock();

    std::shared_ptr<ArchiveFile> file;
    ogg_sync_state sync{};
};
} // namespace QV
