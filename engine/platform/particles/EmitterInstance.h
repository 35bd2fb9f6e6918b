#pragma once

#include "engine/platform/particles/IPyroParticleEmitter.h"
#include "engine/platform/particles/ParticleLayer.h"

namespace PyroParticles
{
/// A running top-level emitter. It borrows its definition, shapes and painter from its file.
class EmitterInstance final : public IPyroParticleEmitter
{
public:
    EmitterInstance(const EmitterDefinition& definition, std::span<const Shape> shapes, QuadPainter& painter);

    void Restart() override;
    void Render() override;
    void Move(float seconds, float x, float y, bool emitting) override;
    void Advance(float seconds) override;
    bool HasLiveParticles() const override { return GetParticleCount() > 0; }
    int GetParticleCount() const override;

private:
    QuadPainter& painter;
    std::vector<ParticleLayer> layers;
    ParticleRandom random;
    double age = 0;
};
} // namespace PyroParticles
