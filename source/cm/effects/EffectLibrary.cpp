#include "source/cm/effects/EffectLibrary.h"

#include "engine/core/Services.h"
#include "engine/io/resources/ResourceManager.h"

std::shared_ptr<QV::ParticleLibrary> GetEffectLibrary()
{
    QV::ResourceManager* resources = QV::GetServices().resourceManager;
    return resources ? resources->GetParticleLibrary("effects:particles") : nullptr;
}
