#pragma once

#include <atomic>
#include <cstdint>

namespace PyroParticles
{
/// The particles' own random numbers, so that effects never disturb the game's. Each object has its own sequence.
class ParticleRandom
{
public:
    /// In [0, 1).
    float Fraction()
    {
        constexpr int floatBits = 24;
        state = state * multiplier + 1;
        return static_cast<float>(state >> (64 - floatBits)) / (1 << floatBits);
    }

    /// In [-reach, reach).
    float Within(float reach) { return (2 * Fraction() - 1) * reach; }

private:
    static constexpr std::uint64_t multiplier = 6364136223846793005u;
    static constexpr std::uint64_t seedSpacing = 0x9E3779B97F4A7C15u;
    static inline std::atomic<std::uint64_t> created = 0;

    std::uint64_t state = ++created * seedSpacing;
};
} // namespace PyroParticles
