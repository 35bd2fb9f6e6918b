#include "engine/particles/ParticleLibrary.h"

#include "engine/particles/ParticleManager.h"
#include "engine/platform/particles/IPyroFile.h"

namespace QV
{
using PyroParticles::IPyroParticleEmitter;

ParticleLibrary::LoadResult ParticleLibrary::Load(const utf8string& path)
{
    if (file)
        return AlreadyLoaded;
    if (!manager)
        return NoManager;

    file = manager->LoadFile(path);
    return file ? Loaded : LoadFailed;
}

bool ParticleLibrary::HasEmitter(const utf8string& name) const
{
    return file && file->HasEmitter(name.str());
}

bool ParticleLibrary::HasEmitterIndex(int index) const
{
    return file && index >= 0 && index < file->GetEmitterCount();
}

utf8string ParticleLibrary::GetEmitterName(int index) const
{
    return file ? file->GetEmitterName(index) : std::string();
}

std::shared_ptr<IPyroParticleEmitter> ParticleLibrary::CreateEmitterInstance(const utf8string& name) const
{
    if (!HasEmitter(name))
        return nullptr;
    return {file->CreateEmitter(name.str()).release(),
            [keptAlive = file](IPyroParticleEmitter* instance) { delete instance; }};
}
} // namespace QV
