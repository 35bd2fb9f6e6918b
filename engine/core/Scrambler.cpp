#include "engine/core/Scrambler.h"

#include "engine/core/Rand.h"

#include <array>
#include <numeric>

namespace QV
{

namespace
{

constexpr int StreamPeriod = 256;
constexpr std::uint8_t LowSevenBits = 0x7F;

using Table = std::array<std::uint8_t, StreamPeriod>;

/// The byte values, shuffled by RC4's key schedule with a key drawn from the build's seed.
Table MakeTable()
{
    Table key;
    Rand(MORSELLA_SCRAMBLE_SEED).NextBytes(key.data(), StreamPeriod);

    Table table;
    std::iota(table.begin(), table.end(), 0);
    for (int index = 0, other = 0; index < StreamPeriod; ++index)
    {
        other = (other + table[index] + key[index]) % StreamPeriod;
        std::swap(table[index], table[other]);
    }
    return table;
}

} // namespace

void ScrambleBuffer(void* data, std::int64_t offset, std::int64_t count)
{
    static const Table table = MakeTable();

    const std::int64_t start = std::abs(offset % StreamPeriod);
    auto* bytes = static_cast<std::uint8_t*>(data);
    for (std::int64_t index = 0; index < count; ++index)
        bytes[index] ^= table[(start + index) % StreamPeriod] & LowSevenBits;
}

} // namespace QV
