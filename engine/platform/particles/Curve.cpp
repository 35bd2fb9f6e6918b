#include "engine/platform/particles/Curve.h"

#include <algorithm>
#include <cmath>

namespace PyroParticles
{
void Curve::SetKeys(std::vector<Key> newKeys)
{
    if (!newKeys.empty())
    {
        keys = std::move(newKeys);
        std::ranges::stable_sort(keys, {}, &Key::time);
    }
}

float Curve::At(float time) const
{
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
    {
        return next->value;
    }
    const Key& previous = *(next - 1);
    if (next == keys.end())
    {
        return previous.value;
    }
    return std::lerp(previous.value, next->value, (time - previous.time) / (next->time - previous.time));
}

float Curve::GetMax() const
{
    return std::ranges::max(keys, {}, &Key::value).value;
}

double Curve::Integrate(double time) const
{
    double area = 0;
    double start = 0;
    const auto addStraightPiece = [&](double end) {
        area += (end - start) * At(static_cast<float>((start + end) / 2));
        start = end;
    };

    for (const Key& key : keys)
    {
        if (key.time > start && key.time < time)
        {
            addStraightPiece(key.time);
        }
    }
    addStraightPiece(time);
    return area;
}
} // namespace PyroParticles
