#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/text/ToStringable.h"

#include <memory>

namespace PyroParticles
{
class IPyroFile;
class IPyroParticleEmitter;
} // namespace PyroParticles

namespace QV
{
class ParticleManager;

/// One loaded particle file, which hands out its emitters. Until it is loaded it has none.
class ParticleLibrary : public BaseObject, public ToStringable
{
public:
    enum LoadResult
    {
        Loaded = 0,
        AlreadyLoaded = -1,
        NoManager = -2,
        LoadFailed = -3
    };

    /// The manager is not owned; it must outlive every load and every drawing of an effect.
    explicit ParticleLibrary(ParticleManager* manager) : manager(manager) {}

    LoadResult Load(const utf8string& path);
    ParticleManager* GetManager() const { return manager; }

    bool HasEmitter(const utf8string& name) const;
    bool HasEmitterIndex(int index) const;
    /// Empty for an index out of range.
    utf8string GetEmitterName(int index) const;
    /// Empty for an unknown name. The instance keeps the file and its textures alive.
    std::shared_ptr<PyroParticles::IPyroParticleEmitter> CreateEmitterInstance(const utf8string& name) const;

private:
    ParticleManager* manager;
    std::shared_ptr<PyroParticles::IPyroFile> file;
};
} // namespace QV
