#include "engine/graphics/video/OggReader.h"

#include "engine/io/archives/ArchiveFile.h"

namespace QV
{
OggReader::OggReader(std::shared_ptr<ArchiveFile> file) : file(std::move(file))
{
    ogg_sync_init(&sync);
}

OggReader::~OggReader()
{
    ogg_sync_clear(&sync);
}

bool OggReader::NextPage(ogg_page& page)
{
    for (;;)
    {
        // A negative result means that damaged bytes were skipped; more pages may be buffered behind them.
        const int result = ogg_sync_pageout(&sync, &page);
        if (result > 0)
            return true;
        if (result == 0 && !ReadBlock())
            return false;
    }
}

bool OggReader::ReadBlock()
{
    constexpr int blockSize = 4096;
    char* buffer = ogg_sync_buffer(&sync, blockSize);
    const int count = buffer ? file->Read(buffer, 1, blockSize) : 0;
    return count > 0 && ogg_sync_wrote(&sync, count) == 0;
}
} // namespace QV
