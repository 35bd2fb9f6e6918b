#pragma once

#include "engine/platform/particles/IDevice.h"
#include "engine/platform/particles/IPyroFile.h"
#include "engine/platform/particles/IPyroFileIO.h"

namespace PyroParticles
{
/// The particle kit's entry point: it loads files and ties them to a device. Failures throw `CPyroException`.
/// docs/particles.md describes the files.
class IPyroParticleLibrary
{
public:
    virtual ~IPyroParticleLibrary() = default;

    virtual std::unique_ptr<IPyroFile> LoadFile(IPyroFileIO& file) = 0;
    /// The device must live until `Shutdown`, or until the library is destroyed.
    virtual void Initialize(PyroGraphics::IDevice& device) = 0;
    /// Lets go of the device. Files and emitters stay usable, but draw nothing.
    virtual void Shutdown() = 0;
};

/// Version 1.1.10, a byte for each number.
constexpr int kitVersion = 0x1010A;

/// Throws for any version but `kitVersion`.
std::unique_ptr<IPyroParticleLibrary> CreateParticleLibrary(int version);
} // namespace PyroParticles
