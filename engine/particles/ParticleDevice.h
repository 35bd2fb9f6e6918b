#pragma once

#include "engine/platform/particles/IDevice.h"

#include <unordered_map>

namespace QV
{
class Graphics;
class ImageData;
class Renderer;

/// The particle kit's graphics device. Each draw becomes one batch of the current drawing context, under that
/// context's transform and colour. Textures of one name share an image for as long as any of them lives.
class ParticleDevice : public PyroParticles::PyroGraphics::IDevice
{
public:
    using BlendFactor = PyroParticles::PyroGraphics::BlendFactor;
    using CBitmap = PyroParticles::PyroGraphics::CBitmap;
    using ITexture = PyroParticles::PyroGraphics::ITexture;
    using IVertexBuffer2 = PyroParticles::PyroGraphics::IVertexBuffer2;
    using RenderState = PyroParticles::PyroGraphics::RenderState;

    /// The renderer is not owned and may be null.
    explicit ParticleDevice(Renderer* renderer) : renderer(renderer) {}

    /// Nothing is drawn while it is null.
    void SetGraphics(Graphics* graphics) { context = graphics; }

    std::unique_ptr<IVertexBuffer2> CreateVertexBuffer(int vertexCount, int stride) override;
    std::unique_ptr<ITexture> CreateTexture(const std::string& name, const CBitmap* bitmap) override;
    bool IsTextureMissing(const std::string& name) const override;

    void SetRenderState(RenderState state, bool on) override;
    void SetBlendFactors(BlendFactor source, BlendFactor destination) override;
    bool SetTexture(const ITexture* texture) override;
    bool Draw(const IVertexBuffer2& vertices, int quadCount) override;

private:
    std::shared_ptr<ImageData> FindImage(const std::string& name) const;
    std::shared_ptr<ImageData> CreateImage(const std::string& name, const CBitmap& bitmap);

    Renderer* renderer;
    Graphics* context = nullptr;
    std::unordered_map<std::string, std::weak_ptr<ImageData>> textureCache;
};
} // namespace QV
