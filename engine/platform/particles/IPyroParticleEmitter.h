#pragma once

namespace PyroParticles
{
/// One running emitter with its particles. It must not outlive its file. No call allocates memory.
/// Its age is the sum of the `seconds` that `Move` was given.
class IPyroParticleEmitter
{
public:
    virtual ~IPyroParticleEmitter() = default;

    /// Drops the particles and sets the age to 0.
    virtual void Restart() = 0;
    virtual void Render() = 0;
    /// Ages the emitter and, when `emitting`, gives birth at (x, y) to the particles due in that time.
    /// Particles do not follow the emitter afterwards.
    virtual void Move(float seconds, float x, float y, bool emitting) = 0;
    /// Moves and ages the particles.
    virtual void Advance(float seconds) = 0;
    virtual bool HasLiveParticles() const = 0;
    virtual int GetParticleCount() const = 0;
};
} // namespace PyroParticles
