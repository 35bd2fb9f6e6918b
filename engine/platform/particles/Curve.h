#pragma once

#include <vector>

namespace PyroParticles
{
/// A value over time: straight lines between keys, level before the first and after the last.
class Curve
{
public:
    struct Key
    {
        float time;
        float value;
    };

    /// A constant. Not explicit, so that a definition's defaults read as numbers.
    Curve(float value = 0) : keys{{0, value}} {}

    /// Takes keys in any order. Without any, the curve stays as it is.
    void SetKeys(std::vector<Key> newKeys);

    float At(float time) const;
    float GetMax() const;
    /// The area under the curve from 0 to `time`.
    double Integrate(double time) const;

private:
    std::vector<Key> keys;
};
} // namespace PyroParticles
