#include "engine/particles/ParticleClasses.h"

#include "engine/io/resources/ResourceFactory.h"
#include "engine/particles/ResourceParticle.h"

namespace QV
{
void RegisterParticleClasses(ObjectFactory& factory)
{
    RegisterResourceKind<ResourceParticle>(factory, "Pyro", "ResourceParticle");
}
} // namespace QV
