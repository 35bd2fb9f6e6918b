#pragma once

#include "engine/platform/particles/IPyroParticleEmitter.h"

#include <memory>
#include <string>

namespace PyroParticles
{
/// A loaded particle file: named emitters and the pictures of their particles.
class IPyroFile
{
public:
    virtual ~IPyroFile() = default;

    /// Makes a texture of every picture, with names that start with `fileName`. Throws for a bad picture.
    virtual void CreateTextures(const std::string& fileName) = 0;

    /// Throws when the file has no such emitter.
    virtual std::unique_ptr<IPyroParticleEmitter> CreateEmitter(const std::string& name) const = 0;
    virtual int GetEmitterCount() const = 0;
    virtual bool HasEmitter(const std::string& name) const = 0;
    /// Empty for an index out of range.
    virtual std::string GetEmitterName(int index) const = 0;
};
} // namespace PyroParticles
