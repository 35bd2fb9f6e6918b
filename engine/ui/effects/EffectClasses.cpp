#include "engine/ui/effects/EffectClasses.h"

#include "engine/script/ObjectFactory.h"
#include "engine/ui/effects/ModifierParticles.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "engine/ui/effects/TheoraVideo.h"

namespace QV
{
void RegisterEffectClasses(ObjectFactory& factory)
{
    factory.Register<ParticleEffect>("ParticleEffect");
    factory.Register<TheoraVideo>("TheoraVideo");
    SetParticleStepMaker(ModifierParticles::MakeStep);
}
} // namespace QV
