#pragma once

#include "engine/platform/particles/Definitions.h"
#include "engine/platform/particles/ParticleRandom.h"
#include "engine/platform/particles/QuadPainter.h"

namespace PyroParticles
{
/// The live particles of one layer, and the layers of the sub-emitters that ride on them.
/// Room for the particles is reserved up front; when it is full, no more are born.
class ParticleLayer
{
public:
    /// A stretch of an emitter's age, in seconds, and where the emitter is.
    struct Emission
    {
        double from;
        double to;
        float x;
        float y;
    };

    /// `emitterCount` emitters may feed the layer at once. Its room is taken out of `budget`.
    ParticleLayer(const EmitterDefinition& emitter, const LayerDefinition& layer, std::span<const Shape> shapes,
                  std::size_t emitterCount, std::size_t& budget);

    void Emit(const Emission& emission, ParticleRandom& random);
    void Advance(float seconds, ParticleRandom& random);
    void Render(QuadPainter& painter) const;
    void Clear();
    /// With those of the sub-emitters.
    int GetParticleCount() const;

private:
    struct Particle
    {
        float x;
        float y;
        float velocityX;
        float velocityY;
        float angle;
        float spin;
        float size;
        float age;
        float life;
        /// Where in the shape's frames it starts, 0..1.
        float frameOffset;
    };

    double EstimatePopulation() const;
    double CountBornBefore(double emitterAge) const;
    Particle Spawn(const Emission& emission, ParticleRandom& random) const;
    void PlaceInArea(Particle& particle, float cycleTime, ParticleRandom& random) const;
    void Move(Particle& particle, float seconds) const;
    const ShapeFrame* GetFrame(const Particle& particle) const;
    QuadPainter::Quad MakeQuad(const Particle& particle, float heightPerWidth) const;

    const EmitterDefinition* emitter;
    const LayerDefinition* layer;
    const Shape* shape;
    std::vector<Particle> particles;
    std::vector<ParticleLayer> subLayers;
};
} // namespace PyroParticles
