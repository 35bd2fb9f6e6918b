#include "engine/platform/particles/ParticleLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PyroParticles
{
namespace
{
constexpr float radiansPerDegree = std::numbers::pi_v<float> / 180;
constexpr float fullTurn = 2 * std::numbers::pi_v<float>;
constexpr double maxParticlesPerLayer = 4096;
/// Particles are born before the old ones of the same step die.
constexpr double longestStep = 0.05;

std::uint32_t ToByte(float fraction)
{
    return static_cast<std::uint32_t>(std::clamp(fraction, 0.0f, 1.0f) * 255 + 0.5f);
}
} // namespace

ParticleLayer::ParticleLayer(const EmitterDefinition& emitter, const LayerDefinition& layer,
                             std::span<const Shape> shapes, std::size_t emitterCount, std::size_t& budget)
    : emitter(&emitter), layer(&layer), shape(layer.shapeIndex ? &shapes[*layer.shapeIndex] : nullptr)
{
    const double wanted = std::min(EstimatePopulation() * static_cast<double>(emitterCount), maxParticlesPerLayer);
    const std::size_t room = std::min(static_cast<std::size_t>(wanted), budget);
    budget -= room;
    particles.reserve(room);

    for (const EmitterDefinition& subEmitter : layer.subEmitters)
    {
        for (const LayerDefinition& subLayer : subEmitter.layers)
        {
            subLayers.emplace_back(subEmitter, subLayer, shapes, room, budget);
        }
    }
}

double ParticleLayer::EstimatePopulation() const
{
    const double life = std::max(layer->life.GetMax(), 0.0f) * (1 + std::abs(layer->lifeVariation.GetMax()));
    const double window = life + longestStep;
    const double emitting = emitter->repeats ? window : std::min<double>(window, emitter->duration);
    const double bursts = std::ceil(emitting / emitter->duration);
    return std::ceil(std::max(layer->rate.GetMax(), 0.0f) * emitting + layer->burst * bursts) + 1;
}

/// Counting from the emitter's start carries fractions of a particle from step to step without any state.
double ParticleLayer::CountBornBefore(double emitterAge) const
{
    constexpr double roundingSlack = 1e-4;

    const double cycles = emitterAge / emitter->duration;
    const double counted = emitter->repeats ? cycles : std::min(cycles, 1.0);
    const double whole = std::floor(counted);
    const double byRate = whole * layer->rate.Integrate(1) + layer->rate.Integrate(counted - whole);
    return std::ceil(byRate * emitter->duration + layer->burst * std::ceil(counted) - roundingSlack);
}

void ParticleLayer::Emit(const Emission& emission, ParticleRandom& random)
{
    const double due = CountBornBefore(emission.to) - CountBornBefore(emission.from);
    for (int born = 0; born < due && particles.size() < particles.capacity(); ++born)
    {
        particles.push_back(Spawn(emission, random));
    }
}

ParticleLayer::Particle ParticleLayer::Spawn(const Emission& emission, ParticleRandom& random) const
{
    // A step that reaches into the next cycle holds that cycle's burst, so it counts as its start.
    const double cycleStart = emitter->repeats ? std::floor(emission.to / emitter->duration) : 0;
    const auto time = static_cast<float>(std::max(emission.from / emitter->duration - cycleStart, 0.0));
    const auto scaled = [&](const Curve& value, const Curve& variation) {
        return value.At(time) * (1 + random.Within(variation.At(time)));
    };
    const auto angle = [&](const Curve& degrees, float reach) {
        return (degrees.At(time) + random.Within(reach)) * radiansPerDegree;
    };

    const float speed = scaled(layer->speed, layer->speedVariation);
    const float heading = angle(layer->direction, layer->spread.At(time) / 2);
    Particle particle{.x = emission.x,
                      .y = emission.y,
                      .velocityX = speed * std::cos(heading),
                      .velocityY = speed * std::sin(heading),
                      .angle = angle(layer->rotation, layer->rotationVariation.At(time)),
                      .spin = angle(layer->spin, layer->spinVariation.At(time)),
                      .size = scaled(layer->size, layer->sizeVariation),
                      .age = 0,
                      .life = std::max(scaled(layer->life, layer->lifeVariation), 1e-6f),
                      .frameOffset = layer->randomFrame ? random.Fraction() : 0};
    PlaceInArea(particle, time, random);
    return particle;
}

void ParticleLayer::PlaceInArea(Particle& particle, float cycleTime, ParticleRandom& random) const
{
    float across = random.Within(1);
    float down = random.Within(1);
    if (emitter->roundArea)
    {
        const float radius = std::sqrt(random.Fraction());
        const float angle = random.Fraction() * fullTurn;
        across = radius * std::cos(angle);
        down = radius * std::sin(angle);
    }
    particle.x += emitter->offsetX.At(cycleTime) + across * emitter->areaWidth.At(cycleTime) / 2;
    particle.y += emitter->offsetY.At(cycleTime) + down * emitter->areaHeight.At(cycleTime) / 2;
}

void ParticleLayer::Advance(float seconds, ParticleRandom& random)
{
    for (Particle& particle : particles)
    {
        const float previousAge = particle.age;
        Move(particle, seconds);
        for (ParticleLayer& subLayer : subLayers)
        {
            subLayer.Emit({previousAge, std::min(particle.age, particle.life), particle.x, particle.y}, random);
        }
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });

    for (ParticleLayer& subLayer : subLayers)
    {
        subLayer.Advance(seconds, random);
    }
}

void ParticleLayer::Move(Particle& particle, float seconds) const
{
    const float time = particle.age / particle.life;
    const float kept = std::exp(-std::max(layer->drag.At(time), 0.0f) * seconds);
    particle.velocityX = particle.velocityX * kept + layer->wind.At(time) * seconds;
    particle.velocityY = particle.velocityY * kept + layer->gravity.At(time) * seconds;
    particle.x += particle.velocityX * seconds;
    particle.y += particle.velocityY * seconds;
    particle.angle += particle.spin * seconds;
    particle.age += seconds;
}

void ParticleLayer::Render(QuadPainter& painter) const
{
    // Trails lie behind the particles that leave them.
    for (const ParticleLayer& subLayer : subLayers)
    {
        subLayer.Render(painter);
    }

    painter.SetBlending(layer->sourceAlpha, layer->additive);
    for (const Particle& particle : particles)
    {
        const ShapeFrame* frame = GetFrame(particle);
        painter.Add(MakeQuad(particle, frame ? frame->heightPerWidth : 1), frame ? frame->texture.get() : nullptr);
    }
}

const ShapeFrame* ParticleLayer::GetFrame(const Particle& particle) const
{
    if (!shape)
    {
        return nullptr;
    }
    const auto frameCount = static_cast<double>(shape->frames.size());
    double frame = particle.frameOffset * frameCount + particle.age * layer->frameRate;
    if (layer->frameRate == 0 && !layer->randomFrame)
    {
        frame = frameCount * particle.age / particle.life;
    }
    return &shape->frames[static_cast<std::size_t>(std::fmod(frame, frameCount))];
}

QuadPainter::Quad ParticleLayer::MakeQuad(const Particle& particle, float heightPerWidth) const
{
    const float time = particle.age / particle.life;
    const float width = particle.size * layer->sizeOverLife.At(time);
    const float height = width * heightPerWidth;
    const float heading = layer->alignToMotion ? std::atan2(particle.velocityY, particle.velocityX) : 0;
    const float cosine = std::cos(particle.angle + heading);
    const float sine = std::sin(particle.angle + heading);
    const std::uint32_t color = ToByte(layer->red.At(time)) | ToByte(layer->green.At(time)) << 8 |
                                ToByte(layer->blue.At(time)) << 16 | ToByte(layer->alphaOverLife.At(time)) << 24;

    const auto corner = [&](float u, float v) {
        const float across = (u - 0.5f) * width;
        const float down = (v - 0.5f) * height;
        return PyroGraphics::QuadVertex{.x = particle.x + across * cosine - down * sine,
                                        .y = particle.y + across * sine + down * cosine,
                                        .color = color,
                                        .u = u,
                                        .v = v};
    };
    return {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
}

void ParticleLayer::Clear()
{
    particles.clear();
    std::ranges::for_each(subLayers, &ParticleLayer::Clear);
}

int ParticleLayer::GetParticleCount() const
{
    auto count = static_cast<int>(particles.size());
    for (const ParticleLayer& subLayer : subLayers)
    {
        count += subLayer.GetParticleCount();
    }
    return count;
}
} // namespace PyroParticles
