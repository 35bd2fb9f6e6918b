#include "engine/ui/effects/ModifierParticles.h"

#include "engine/core/Services.h"
#include "engine/io/resources/ResourceManager.h"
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

void ModifierParticles::Setup(const LuaVar& description)
{
    ModifierFraction::Setup(description);
    ResourceManager* resources = GetServices().resourceManager;
    if (utf8string id; resources && description.Read("library", id))
        library = resources->GetParticleLibrary(id);
    description.Read("emitter", emitterName);
    description.Read("x", position.x);
    description.Read("y", position.y);
    description.Read("scale", scale);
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
