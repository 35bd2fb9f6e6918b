#pragma once

#include "engine/scene/ParticleStep.h"
#include "engine/scene/modifiers/ModifierFraction.h"

namespace QV
{
class ParticleLibrary;

/// Starts a particle effect under its client at the end of every interval. The effects live on after the step.
/// A missing library or emitter shows nothing, and the step takes its time all the same.
class ModifierParticles : public ModifierFraction
{
public:
    /// An interval of 0 gives one effect at once. `repeat` may be Forever.
    ModifierParticles(std::shared_ptr<ParticleLibrary> library, const utf8string& emitterName, float x, float y,
                      int intervalMs, int repeat, float scale);

    /// One effect at once, at (x, y) in the frame of the parent's children.
    static ModifierPtr Create(NodeArg parent, std::shared_ptr<ParticleLibrary> library, const utf8string& emitterName,
                              float x, float y, float scale = 1);

    /// The step of an animation description's "particle" key.
    static ModifierPtr MakeStep(const ParticleStepKeys& keys);

protected:
    void OnCycleEnd(bool last) override;

private:
    PointF position;
    std::shared_ptr<ParticleLibrary> library;
    utf8string emitterName;
    float scale = 1;
};

ModifierPtr CreateModifierParticles(NodeArg parent, std::shared_ptr<ParticleLibrary> library,
                                    const utf8string& emitterName, float x, float y, int intervalMs, int repeat,
                                    float scale = 1);

/// One effect at once, at the parent's origin.
ModifierPtr CreateModifierParticlesAtOrigin(NodeArg parent, std::shared_ptr<ParticleLibrary> library,
                                            const utf8string& emitterName, float scale = 1);
} // namespace QV
