#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace PyroParticles
{
/// Reads the little-endian fields of a particle file. Reading past the end throws `CPyroException`.
class ByteReader
{
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : rest(bytes) {}

    std::span<const std::uint8_t> ReadBytes(std::uint64_t count);
    std::uint32_t ReadU32() { return ReadUnsigned(4); }
    bool ReadFlag() { return ReadU32() != 0; }
    /// Any bits give a finite number, small enough for the simulation to stay finite as well.
    float ReadFloat();
    std::string ReadString();
    void SkipWords(std::uint64_t count) { ReadBytes(count * 4); }

    bool IsAtEnd() const { return rest.empty(); }

private:
    std::uint32_t ReadUnsigned(int byteCount);

    std::span<const std::uint8_t> rest;
};
} // namespace PyroParticles
