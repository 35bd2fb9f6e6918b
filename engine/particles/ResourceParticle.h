#pragma once

#include "engine/io/resources/Reclaimable.h"
#include "engine/io/resources/ResourceObject.h"

namespace QV
{
/// The resource kind of a particle file, loaded for the application's particle manager.
class ResourceParticle : public ResourceObject
{
public:
    void Load(ResourceManager* manager) override;
    void Unload() override;
    bool IsLoaded() const override { return library.IsAlive(); }
    std::shared_ptr<ParticleLibrary> GetLibrary() const override { return library.Get(); }

private:
    Reclaimable<ParticleLibrary> library;
};
} // namespace QV
