#include "engine/particles/ResourceParticle.h"

#include "engine/core/Services.h"
#include "engine/particles/ParticleLibrary.h"

namespace QV
{
void ResourceParticle::Load(ResourceManager* /*manager*/)
{
    if (!library.Reclaim())
    {
        library.Hold(std::make_shared<ParticleLibrary>(GetServices().particleManager));
        if (library.Get()->Load(GetFile()) != ParticleLibrary::Loaded)
            SetError(ResourceError::Unspecified);
    }
    MarkLoaded();
}

void ResourceParticle::Unload()
{
    ResourceObject::Unload();
    library.Release();
}
} // namespace QV
