#include "engine/platform/particles/EmitterInstance.h"

#include <cmath>

namespace PyroParticles
{
namespace
{
constexpr std::size_t maxParticlesPerInstance = 16384;

bool IsValidStep(float seconds)
{
    return std::isfinite(seconds) && seconds > 0;
}
} // namespace

EmitterInstance::EmitterInstance(const EmitterDefinition& definition, std::span<const Shape> shapes,
                                 QuadPainter& painter)
    : painter(painter)
{
    std::size_t budget = maxParticlesPerInstance;
    for (const LayerDefinition& layer : definition.layers)
    {
        layers.emplace_back(definition, layer, shapes, 1, budget);
    }
}

void EmitterInstance::Restart()
{
    age = 0;
    for (ParticleLayer& layer : layers)
    {
        layer.Clear();
    }
}

void EmitterInstance::Render()
{
    if (!painter.GetDevice())
    {
        return;
    }
    for (const ParticleLayer& layer : layers)
    {
        layer.Render(painter);
    }
    painter.Flush();
}

void EmitterInstance::Move(float seconds, float x, float y, bool emitting)
{
    if (!IsValidStep(seconds))
    {
        return;
    }
    if (emitting)
    {
        for (ParticleLayer& layer : layers)
        {
            layer.Emit({age, age + seconds, x, y}, random);
        }
    }
    age += seconds;
}

void EmitterInstance::Advance(float seconds)
{
    if (!IsValidStep(seconds))
    {
        return;
    }
    for (ParticleLayer& layer : layers)
    {
        layer.Advance(seconds, random);
    }
}

int EmitterInstance::GetParticleCount() const
{
    int count = 0;
    for (const ParticleLayer& layer : layers)
    {
        count += layer.GetParticleCount();
    }
    return count;
}
} // namespace PyroParticles
