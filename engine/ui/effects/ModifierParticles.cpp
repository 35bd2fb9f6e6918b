#include "engine/ui/effects/ModifierParticles.h"

#include "engine/ui/effects/ParticleEffect.h"

namespace QV
{
ModifierParticles::ModifierParticles(std::shared_ptr<ParticleLibrary> library, const utf8string& emitterName, float x,
                                     float y, int intervalMs, int repeat, float scale)
    : ModifierFraction(intervalMs, repeat), position(x, y), library(std::move(library)), emitterName(emitterName),
      scale(scale)
{
}

ModifierPtr ModifierParticles::Create(NodeArg parent, std::shared_ptr<ParticleLibrary> library,
                                      const utf8string& emitterName, float x, float y, float scale)
{
    return CreateModifierParticles(parent, std::move(library), emitterName, x, y, 0, 1, scale);
}

ModifierPtr ModifierParticles::MakeStep(const ParticleStepKeys& keys)
{
    return std::make_shared<ModifierParticles>(keys.library, keys.emitterName, keys.position.x, keys.position.y,
                                               keys.intervalMs, keys.repeat, keys.scale);
}

void ModifierParticles::OnCycleEnd(bool /*last*/)
{
    const auto effect = MakeSmart<ParticleEffect>(library, emitterName);
    effect->SetLocation(position.x, position.y);
    effect->SetScale(scale);
    effect->Start();

    // An empty effect never finishes, so an endless step would pile them up.
    if (const SmartPtr<GameNode> parent = GetClient(); parent && effect->IsPlaying())
        parent->AddChild(effect.Get());
}

ModifierPtr CreateModifierParticles(NodeArg parent, std::shared_ptr<ParticleLibrary> library,
                                    const utf8string& emitterName, float x, float y, int intervalMs, int repeat,
                                    float scale)
{
    return MakeModifier<ModifierParticles>(parent, std::move(library), emitterName, x, y, intervalMs, repeat, scale);
}

ModifierPtr CreateModifierParticlesAtOrigin(NodeArg parent, std::shared_ptr<ParticleLibrary> library,
                                            const utf8string& emitterName, float scale)
{
    return ModifierParticles::Create(parent, std::move(library), emitterName, 0, 0, scale);
}
} // namespace QV
