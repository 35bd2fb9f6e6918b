#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace QV
{

/// That many zeros, for a buffer that may be megabytes long and is about to be filled.
std::vector<uint8_t> AllocateLargeBuffer(std::size_t size);

} // namespace QV
