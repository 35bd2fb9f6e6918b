#pragma once

#include "engine/io/resources/ResourceManager.h"
#include "engine/particles/ParticleClasses.h"
#include "engine/particles/ParticleLibrary.h"
#include "engine/particles/ParticleManager.h"
#include "tests/engine/core/support/ScopedService.h"
#include "tests/engine/platform/support/Media.h"

namespace QV
{
/// Adds a particle manager to GraphicsTest or a fixture derived from it.
template <class Fixture>
class WithParticles : public Fixture
{
protected:
    WithParticles()
    {
        particleManager.Initialize(&this->renderer);
        RegisterParticleClasses(this->factory);
    }

    /// Generates "<id>.pyro" from a description (docs/particles.md) and loads it as "<id>:particles".
    std::shared_ptr<ParticleLibrary> AddParticles(const std::string& id, std::string_view description)
    {
        this->content.Write(id + ".pyro", Testing::MakeParticleFile(description));
        this->AddResources("{class = 'Pyro', id = '" + id + "', sections = 'particles', file = '" + id + ".pyro'}");
        return this->resources.GetParticleLibrary(id + ":particles");
    }

    ParticleManager particleManager;

private:
    Testing::ScopedService<ParticleManager> particleEntry{&Services::particleManager, &particleManager};
};
} // namespace QV
