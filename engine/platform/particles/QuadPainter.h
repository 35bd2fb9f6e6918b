#pragma once

#include "engine/platform/particles/IDevice.h"

#include <array>

namespace PyroParticles
{
/// Collects quads and hands them to the device in as few draws as their textures allow. All files of a library
/// share one, which is how they learn that the device has gone.
class QuadPainter
{
public:
    using Quad = std::array<PyroGraphics::QuadVertex, PyroGraphics::verticesPerQuad>;

    /// Throws `CPyroException` when the device cannot make a vertex buffer.
    void Attach(PyroGraphics::IDevice& device);
    void Detach();
    /// Null while detached; the calls below need a device.
    PyroGraphics::IDevice* GetDevice() const { return device; }

    void SetBlending(bool sourceAlpha, bool additive);
    void Add(const Quad& quad, const PyroGraphics::ITexture* texture);
    void Flush();

private:
    static constexpr int maxQuads = 512;

    PyroGraphics::IDevice* device = nullptr;
    std::unique_ptr<PyroGraphics::IVertexBuffer2> vertexBuffer;
    const PyroGraphics::ITexture* texture = nullptr;
    std::array<Quad, maxQuads> quads;
    int quadCount = 0;
};
} // namespace PyroParticles
