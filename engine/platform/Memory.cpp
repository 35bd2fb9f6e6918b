#include "engine/platform/Memory.h"

#include <sys/mman.h>

#include <memory>

namespace QV
{

std::vector<uint8_t> AllocateLargeBuffer(std::size_t size)
{
    constexpr std::size_t HugePageBytes = 2 << 20;

    std::vector<uint8_t> buffer;
    buffer.reserve(size);

    // Getting a room's background page by page takes the system longer than decoding it. It may ignore the advice.
    void* start = buffer.data();
    std::size_t length = size;
    if (std::align(HugePageBytes, HugePageBytes, start, length))
        madvise(start, length - length % HugePageBytes, MADV_HUGEPAGE);

    buffer.resize(size);
    return buffer;
}

} // namespace QV
