#include "source/cm/effects/EffectLibrary.h"

#include "engine/core/Services.h"
#include "engine/io/ResourceManager.h"

std::shared_ptr<QV::ParticleLibrary> GetEffectLibrary()
{
    QV::ResourceManager* resources = QV::GetServices().resourceManager;
    return resources ? resources->GetParticleLibrary("effects:particles") : nullptr;
}
