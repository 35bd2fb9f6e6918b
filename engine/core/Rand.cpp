#include "engine/core/Rand.h"

#include "engine/core/Numeric.h"
#include "engine/platform/Clock.h"

namespace QV
{

namespace
{

constexpr int StateBits = 48;
constexpr std::uint64_t StateMask = (std::uint64_t{1} << StateBits) - 1;
constexpr std::uint64_t Multiplier = 0x5DEECE66D;
constexpr std::uint64_t Addend = 11;

} // namespace

Rand::Rand(std::uint64_t seed) : state((seed ^ Multiplier) & StateMask) {}

std::int32_t Rand::Next(int bits)
{
    state = (state * Multiplier + Addend) & StateMask;
    return static_cast<std::int32_t>(state >> (StateBits - bits));
}

int Rand::NextInt(int n)
{
    return n == 0 ? 0 : PositiveModulo(Next(32), n);
}

float Rand::NextFloat()
{
    constexpr int floatBits = 24;
    return static_cast<float>(Next(floatBits)) / (1 << floatBits);
}

void Rand::NextBytes(std::uint8_t* buffer, int length)
{
    std::uint32_t bytes = 0;
    for (int index = 0; index < length; ++index)
    {
        bytes = index % 4 == 0 ? static_cast<std::uint32_t>(Next(32)) : bytes >> 8;
        buffer[index] = static_cast<std::uint8_t>(bytes);
    }
}

Random& GetRandom()
{
    static Random random(GetMonotonicMs());
    return random;
}

void CreateRandom(std::uint64_t seed)
{
    GetRandom() = Random(seed);
}

} // namespace QV
