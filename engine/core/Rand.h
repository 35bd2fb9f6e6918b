#pragma once

#include <cstdint>

namespace QV
{

/// A 48-bit linear congruential generator. The sequence of a seed is fixed for good: saved files depend on it.
class Rand
{
public:
    explicit Rand(std::uint64_t seed);

    /// The top 1 to 32 bits of the next state; with 32 the result can be negative.
    std::int32_t Next(int bits);
    /// From 0 towards n, which is left out and may be negative; 0 without a draw when n is 0.
    int NextInt(int n);
    /// In [0, 1).
    float NextFloat();
    void NextBytes(std::uint8_t* buffer, int length);

private:
    std::uint64_t state;
};

using Random = Rand;

/// The generator that all game code draws from, on the main thread. The clock seeds it until CreateRandom is called.
Random& GetRandom();
void CreateRandom(std::uint64_t seed);

} // namespace QV
