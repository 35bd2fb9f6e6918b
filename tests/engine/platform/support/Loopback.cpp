#include "tests/engine/platform/support/Loopback.h"

#include "engine/platform/audio/AudioKit.h"

#include <algorithm>
#include <complex>
#include <numbers>

namespace QV::Testing
{
namespace
{
constexpr int mixRate = 44100;
constexpr int settlingMs = 10;

float GetAmplitude(const std::vector<float>& stereoSamples, std::size_t side)
{
    double energy = 0;
    for (std::size_t i = side; i < stereoSamples.size(); i += 2)
        energy += stereoSamples[i] * stereoSamples[i];
    return static_cast<float>(std::sqrt(4 * energy / static_cast<double>(stereoSamples.size())));
}

std::size_t CountSamples(int ms)
{
    return 2 * (mixRate * static_cast<std::size_t>(ms) / 1000);
}
} // namespace

float Recording::Left() const
{
    return GetAmplitude(stereoSamples, 0);
}

float Recording::Right() const
{
    return GetAmplitude(stereoSamples, 1);
}

float Recording::Level() const
{
    return std::max(Left(), Right());
}

float Recording::LevelAt(float hertz) const
{
    const std::size_t frames = stereoSamples.size() / 2;
    std::complex<double> sum;
    for (std::size_t frame = 0; frame < frames; ++frame)
        sum += std::polar(1.0, 2 * std::numbers::pi * hertz * frame / mixRate) * double{stereoSamples[2 * frame]};
    return static_cast<float>(2 * std::abs(sum) / frames);
}

float Recording::Frequency() const
{
    int risingCrossings = 0;
    for (std::size_t i = 2; i < stereoSamples.size(); i += 2)
        risingCrossings += stereoSamples[i - 2] < 0 && stereoSamples[i] >= 0;
    return static_cast<float>(risingCrossings) * mixRate / static_cast<float>(stereoSamples.size() / 2);
}

Loopback::Loopback()
{
    Audio::SelectOutput(Audio::Output::Loopback);
}

Loopback::~Loopback()
{
    Audio::SelectOutput(Audio::Output::Device);
}

Recording Loopback::Listen(int ms) const
{
    std::vector<float> samples(CountSamples(ms));
    Audio::RenderLoopback(samples);
    return {{samples.begin() + std::min(CountSamples(settlingMs), samples.size()), samples.end()}};
}
} // namespace QV::Testing
