#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

/// What the particle kit draws through. Its host implements all of it.
namespace PyroParticles::PyroGraphics
{
/// A particle is a quad of four of these, in order around its edge.
struct QuadVertex
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
    /// Red in the lowest byte, then green, blue and alpha.
    std::uint32_t color = 0;
    float u = 0;
    float v = 0;
};
static_assert(sizeof(QuadVertex) == 28);

constexpr int verticesPerQuad = 4;

/// Rows of red, green, blue and alpha bytes, borrowed for one call. `pixels` is null when the device has said
/// that it has the texture already.
struct CBitmap
{
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

enum class BlendFactor
{
    Zero = 0,
    One = 1,
    DestinationColor = 2,
    SourceAlpha = 4,
    InverseSourceAlpha = 5,
    InverseSourceColor = 10
};

enum class RenderState
{
    AlphaBlending = 0
};

/// Opaque to the kit, which only hands it back to the device that made it.
class ITexture
{
public:
    virtual ~ITexture() = default;
};

class IVertexBuffer2
{
public:
    virtual ~IVertexBuffer2() = default;

    virtual void Fill(std::span<const std::byte> data, std::size_t byteOffset) = 0;
};

class IDevice
{
public:
    virtual ~IDevice() = default;

    /// Null when it cannot be made.
    virtual std::unique_ptr<IVertexBuffer2> CreateVertexBuffer(int vertexCount, int stride) = 0;
    /// Null when it cannot be made; the shape is then drawn without a texture.
    virtual std::unique_ptr<ITexture> CreateTexture(const std::string& name, const CBitmap* bitmap) = 0;
    /// The kit decodes a picture only when this is true.
    virtual bool IsTextureMissing(const std::string& name) const = 0;

    virtual void SetRenderState(RenderState state, bool on) = 0;
    virtual void SetBlendFactors(BlendFactor source, BlendFactor destination) = 0;
    /// Null draws plain quads.
    virtual bool SetTexture(const ITexture* texture) = 0;
    /// Draws the quads at the start of the buffer. False when they were dropped.
    virtual bool Draw(const IVertexBuffer2& vertices, int quadCount) = 0;
};
} // namespace PyroParticles::PyroGraphics
