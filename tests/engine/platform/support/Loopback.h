#pragma once

#include <vector>

namespace QV::Testing
{
/// A stretch of the mixed output. Levels are amplitudes of a sine wave, with full scale at 1.
struct Recording
{
    std::vector<float> stereoSamples;

    float Left() const;
    float Right() const;
    /// The louder of the two.
    float Level() const;
    /// Of that one tone, in the left channel.
    float LevelAt(float hertz) const;
    /// Of a single tone, in the left channel.
    float Frequency() const;
};

/// While it lives, an audio kit that starts mixes into memory, and time passes for it only in Listen.
class Loopback
{
public:
    Loopback();
    ~Loopback();

    /// Plays for that long. The first 10 ms, in which a change of volume settles, are left out of the result.
    Recording Listen(int ms = 110) const;
};
} // namespace QV::Testing
