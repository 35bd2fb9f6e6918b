#pragma once

#include "engine/io/archives/ArchiveFormat.h"

#include <cstdint>
#include <span>

namespace QV
{

/// No content file unpacks to more than this; a larger claim is damage, and is refused before anything is allocated.
constexpr uint32_t maxUnpackedSize = 512u << 20;

constexpr size_t lzmaPropertiesSize = std::size(ArchiveFormat::lzmaProperties);

enum class LzmaResult
{
    Ok,
    DataError,
    MemoryError,
    Unsupported,
    InputEnded,
};

/// Decodes a raw LZMA stream. Such a stream need not mark its end, so filling `output` is success.
LzmaResult DecompressLzma(std::span<const uint8_t, lzmaPropertiesSize> properties, std::span<const uint8_t> input,
                          std::span<uint8_t> output);

/// The name by which the log knows the result, such as "SZ_OK".
const char* GetLzmaResultName(LzmaResult result);

/// Whether a buffer of the size that an archive entry claims is worth allocating. A size far beyond the stored bytes'
/// is first tried with smaller buffers, so that a damaged one costs little more memory than the true one would.
bool IsCredibleSize(StorageMethod method, std::span<const uint8_t> input, size_t claimedSize);

/// Decodes the stored bytes of an archive entry. True only when they fill `output` exactly.
bool Decompress(StorageMethod method, std::span<const uint8_t> input, std::span<uint8_t> output);

} // namespace QV
