#pragma once

#include <cstdint>

namespace QV
{

/// Makes saved text unreadable, or readable again: the bytes are XORed with a fixed stream that leaves their top bit
/// alone. `offset` is the stream position of the first byte. This deters casual editing; it is not encryption.
void ScrambleBuffer(void* data, std::int64_t offset, std::int64_t count);

} // namespace QV
