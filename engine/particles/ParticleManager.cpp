#include "engine/particles/ParticleManager.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleDevice.h"
#include "engine/particles/PyroFileFile.h"
#include "engine/platform/particles/CPyroException.h"
#include "engine/platform/particles/IPyroParticleLibrary.h"

namespace QV
{
ParticleManager::ParticleManager() = default;
ParticleManager::~ParticleManager() = default;

void ParticleManager::Initialize(Renderer* renderer)
{
    try
    {
        library = PyroParticles::CreateParticleLibrary(PyroParticles::kitVersion);
        device = std::make_unique<ParticleDevice>(renderer);
        library->Initialize(*device);
    }
    catch (const PyroParticles::CPyroException& exception)
    {
        QV_LOG_ERROR("Pyro exception: '%s'", exception.what());
        library.reset();
    }
}

std::shared_ptr<PyroParticles::IPyroFile> ParticleManager::LoadFile(const utf8string& path)
{
    const auto source = library ? OpenDataFile(path) : nullptr;
    if (!source)
        return nullptr;

    try
    {
        // A file that the archive list marks as compressed is only readable once it is in memory.
        source->LoadIntoMemory();
        PyroFileFile adapter(source);
        auto file = library->LoadFile(adapter);
        file->CreateTextures(path.str());
        return file;
    }
    catch (const std::exception& exception)
    {
        QV_LOG_ERROR("ERROR : --------------------- UNDEFINED EXCEPTION");
        QV_LOG_ERROR("Can't load particle file '%s': %s", path.c_str(), exception.what());
        return nullptr;
    }
}

void ParticleManager::SetGraphics(Graphics* graphics)
{
    if (device)
        device->SetGraphics(graphics);
}
} // namespace QV
