#include "engine/platform/particles/ByteReader.h"

#include "engine/platform/particles/CPyroException.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace PyroParticles
{
std::span<const std::uint8_t> ByteReader::ReadBytes(std::uint64_t count)
{
    if (count > rest.size())
    {
        throw CPyroException("Archive serialization error: Cannot read " + std::to_string(count) + " bytes, " +
                             std::to_string(rest.size()) + " read");
    }
    const auto bytes = rest.first(count);
    rest = rest.subspan(count);
    return bytes;
}

std::uint32_t ByteReader::ReadUnsigned(int byteCount)
{
    std::uint32_t value = 0;
    int shift = 0;
    for (const std::uint32_t byte : ReadBytes(byteCount))
    {
        value |= byte << shift;
        shift += 8;
    }
    return value;
}

float ByteReader::ReadFloat()
{
    constexpr float limit = 1e6f;
    const auto value = std::bit_cast<float>(ReadU32());
    return std::isnormal(value) ? std::clamp(value, -limit, limit) : 0;
}

std::string ByteReader::ReadString()
{
    constexpr std::uint32_t wordLengthFollows = 0xFF;
    constexpr std::uint32_t longLengthFollows = 0xFFFE;

    std::uint32_t length = ReadUnsigned(1);
    if (length == wordLengthFollows)
    {
        length = ReadUnsigned(2);
    }
    if (length >= longLengthFollows)
    {
        length = ReadU32();
    }
    const auto bytes = ReadBytes(length);
    return {bytes.begin(), std::ranges::find(bytes, 0)};
}
} // namespace PyroParticles
