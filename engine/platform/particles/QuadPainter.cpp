#include "engine/platform/particles/QuadPainter.h"

#include "engine/platform/particles/CPyroException.h"

namespace PyroParticles
{
using namespace PyroGraphics;

void QuadPainter::Attach(IDevice& newDevice)
{
    Detach();
    vertexBuffer = newDevice.CreateVertexBuffer(maxQuads * verticesPerQuad, sizeof(QuadVertex));
    if (!vertexBuffer)
    {
        throw CPyroException("Can't particles vertex buffer");
    }
    device = &newDevice;
}

void QuadPainter::Detach()
{
    vertexBuffer.reset();
    device = nullptr;
}

void QuadPainter::SetBlending(bool sourceAlpha, bool additive)
{
    Flush();
    device->SetRenderState(RenderState::AlphaBlending, true);
    device->SetBlendFactors(sourceAlpha ? BlendFactor::SourceAlpha : BlendFactor::One,
                            additive ? BlendFactor::One : BlendFactor::InverseSourceAlpha);
}

void QuadPainter::Add(const Quad& quad, const ITexture* quadTexture)
{
    if (quadTexture != texture || quadCount == maxQuads)
    {
        Flush();
    }
    texture = quadTexture;
    quads[quadCount++] = quad;
}

void QuadPainter::Flush()
{
    if (quadCount == 0)
    {
        return;
    }
    device->SetTexture(texture);
    vertexBuffer->Fill(std::as_bytes(std::span(quads).first(quadCount)), 0);
    device->Draw(*vertexBuffer, quadCount);
    quadCount = 0;
}
} // namespace PyroParticles
