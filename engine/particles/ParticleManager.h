#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/text/utf8string.h"

#include <memory>

namespace PyroParticles
{
class IPyroFile;
class IPyroParticleLibrary;
} // namespace PyroParticles

namespace QV
{
class Graphics;
class ParticleDevice;
class Renderer;

/// Owns the particle kit and the device through which it draws. Until Initialize has succeeded no file loads.
class ParticleManager : public BaseObject
{
public:
    ParticleManager();
    ~ParticleManager() override;

    /// Without a renderer, files load and effects run but have no pictures.
    void Initialize(Renderer* renderer);
    /// The file with its textures; empty on any failure.
    std::shared_ptr<PyroParticles::IPyroFile> LoadFile(const utf8string& path);
    /// The context that the kit draws into; null between the renders of effects.
    void SetGraphics(Graphics* graphics);

private:
    // The library lets go of the device as it is destroyed, so the device comes first.
    std::unique_ptr<ParticleDevice> device;
    std::unique_ptr<PyroParticles::IPyroParticleLibrary> library;
};
} // namespace QV
