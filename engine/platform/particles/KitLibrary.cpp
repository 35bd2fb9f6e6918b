#include "engine/platform/particles/CPyroException.h"
#include "engine/platform/particles/EffectFile.h"
#include "engine/platform/particles/FileParser.h"
#include "engine/platform/particles/IPyroParticleLibrary.h"

#include <algorithm>
#include <cstdio>

namespace PyroParticles
{
namespace
{
std::vector<std::uint8_t> ReadWhole(IPyroFileIO& file)
{
    file.Seek(0, SEEK_END);
    const int size = std::max(file.Tell(), 0);
    file.Seek(0, SEEK_SET);

    std::vector<std::uint8_t> bytes(size);
    bytes.resize(std::clamp(file.Read(bytes.data(), size), 0, size));
    return bytes;
}

class KitLibrary final : public IPyroParticleLibrary
{
public:
    ~KitLibrary() override { Shutdown(); }

    std::unique_ptr<IPyroFile> LoadFile(IPyroFileIO& file) override
    {
        return std::make_unique<EffectFile>(ParseFile(ReadWhole(file)), painter);
    }

    void Initialize(PyroGraphics::IDevice& device) override { painter->Attach(device); }
    void Shutdown() override { painter->Detach(); }

private:
    std::shared_ptr<QuadPainter> painter = std::make_shared<QuadPainter>();
};
} // namespace

std::unique_ptr<IPyroParticleLibrary> CreateParticleLibrary(int version)
{
    if (version != kitVersion)
    {
        throw CPyroException("Unsupported particle kit version");
    }
    return std::make_unique<KitLibrary>();
}
} // namespace PyroParticles
