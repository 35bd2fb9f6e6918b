#pragma once

#include "engine/platform/particles/Definitions.h"
#include "engine/platform/particles/IPyroFile.h"
#include "engine/platform/particles/QuadPainter.h"

namespace PyroParticles
{
/// A parsed particle file, with the textures of its shapes.
class EffectFile final : public IPyroFile
{
public:
    EffectFile(FileContent content, std::shared_ptr<QuadPainter> painter);

    void CreateTextures(const std::string& fileName) override;
    std::unique_ptr<IPyroParticleEmitter> CreateEmitter(const std::string& name) const override;
    int GetEmitterCount() const override { return static_cast<int>(content.emitters.size()); }
    bool HasEmitter(const std::string& name) const override { return FindEmitter(name) != nullptr; }
    std::string GetEmitterName(int index) const override;

private:
    const EmitterDefinition* FindEmitter(const std::string& name) const;

    FileContent content;
    std::shared_ptr<QuadPainter> painter;
};
} // namespace PyroParticles
