#include "engine/particles/ParticleDevice.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Renderer.h"

#include <cstring>

namespace QV
{
using namespace PyroParticles::PyroGraphics;

namespace
{
/// Transparent pixels around a picture, so that filtering fades its edges out.
constexpr int border = 1;
constexpr int bytesPerPixel = 4;
constexpr int quadCorners[] = {0, 1, 2, 0, 2, 3};
constexpr int indicesPerQuad = std::size(quadCorners);

constexpr struct
{
    BlendFactor source;
    BlendFactor destination;
    BlendMode mode;
} blendModes[] = {
    {BlendFactor::SourceAlpha, BlendFactor::One, BlendMode::Additive},
    {BlendFactor::One, BlendFactor::One, BlendMode::AdditiveIgnoreAlpha},
    {BlendFactor::One, BlendFactor::Zero, BlendMode::Copy},
    {BlendFactor::One, BlendFactor::InverseSourceColor, BlendMode::Screen},
    {BlendFactor::DestinationColor, BlendFactor::Zero, BlendMode::Multiply},
};

struct ParticleImageData : ITexture
{
    std::shared_ptr<ImageFrame> frame;
};

struct ParticleVertexBuffer : IVertexBuffer2
{
    void Fill(std::span<const std::byte> data, std::size_t byteOffset) override
    {
        const auto bytes = std::as_writable_bytes(std::span(vertices));
        if (byteOffset + data.size() <= bytes.size())
            std::ranges::copy(data, bytes.begin() + byteOffset);
    }

    std::vector<QuadVertex> vertices;
};

std::uint32_t SwapRedAndBlue(std::uint32_t color)
{
    return (color & 0xFF00FF00) | (color & 0xFF) << 16 | (color >> 16 & 0xFF);
}

std::uint32_t Tint(std::uint32_t color, std::uint32_t tint)
{
    std::uint32_t result = 0;
    for (const int shift : {0, 8, 16, 24})
        result |= ((color >> shift & 0xFF) * (tint >> shift & 0xFF) >> 8) << shift;
    return result;
}

void WriteIndices(const RenderBatch& batch, int quadCount)
{
    std::uint16_t* index = batch.GetIndices();
    for (int quad = 0; quad < quadCount; ++quad)
    {
        for (const int corner : quadCorners)
            *index++ = static_cast<std::uint16_t>(batch.firstVertex + quad * verticesPerQuad + corner);
    }
}

void WriteVertices(const RenderBatch& batch, std::span<const QuadVertex> vertices, const Graphics& context)
{
    Matrix3x3 transform;
    context.ApplyTransform(transform);
    const bool tinted = context.GetColor() != Color::White;
    const std::uint32_t tint = context.GetColor().Pack();
    const auto& frame = context.GetImageFrame();
    const RectF area = frame ? frame->GetTextureArea() : RectF(0, 0, 1, 1);

    BatchVertex* out = batch.GetVertices();
    for (const QuadVertex& vertex : vertices)
    {
        const PointF position = PointF(vertex.x, vertex.y).Transformed(transform);
        const std::uint32_t color = SwapRedAndBlue(vertex.color);
        *out++ = {position.x, position.y, tinted ? Tint(color, tint) : color, area.x + vertex.u * area.width,
                  area.y + vertex.v * area.height};
    }
}
} // namespace

std::unique_ptr<IVertexBuffer2> ParticleDevice::CreateVertexBuffer(int vertexCount, int stride)
{
    if (vertexCount <= 0 || stride != sizeof(QuadVertex))
        return nullptr;

    auto buffer = std::make_unique<ParticleVertexBuffer>();
    buffer->vertices.resize(vertexCount);
    return buffer;
}

std::unique_ptr<ITexture> ParticleDevice::CreateTexture(const std::string& name, const CBitmap* bitmap)
{
    if (!bitmap)
        return nullptr;

    auto image = FindImage(name);
    if (!image)
        image = CreateImage(name, *bitmap);
    if (!image)
        return nullptr;

    const FrameGeometry picture{
        .source = {border, border, image->GetWidth() - 2 * border, image->GetHeight() - 2 * border}};
    auto texture = std::make_unique<ParticleImageData>();
    texture->frame = std::make_shared<ImageFrame>(image, picture);
    return texture;
}

bool ParticleDevice::IsTextureMissing(const std::string& name) const
{
    return !FindImage(name);
}

std::shared_ptr<ImageData> ParticleDevice::FindImage(const std::string& name) const
{
    const auto found = textureCache.find(name);
    return found != textureCache.end() ? found->second.lock() : nullptr;
}

std::shared_ptr<ImageData> ParticleDevice::CreateImage(const std::string& name, const CBitmap& bitmap)
{
    if (!renderer || !bitmap.pixels)
        return nullptr;

    // The first draw uploads it: this may be the resource loader's thread.
    const auto image = renderer->CreateImageData(name, TextureStorage::Streaming, bitmap.width + 2 * border,
                                                 bitmap.height + 2 * border, TextureFormat::RGBA_32_8888);
    const LockHandle lock(image, Lockable::Write);
    if (!lock.IsLocked() || !image->HasPixels())
        return nullptr;

    std::memset(image->GetPixels(), 0, image->GetPixelBytes());
    const std::size_t pitch = image->GetPitch();
    const std::size_t rowBytes = bitmap.width * bytesPerPixel;
    for (int row = 0; row < bitmap.height; ++row)
    {
        std::memcpy(image->GetPixels() + (row + border) * pitch + border * bytesPerPixel,
                    bitmap.pixels + row * rowBytes, rowBytes);
    }
    textureCache[name] = image;
    return image;
}

void ParticleDevice::SetRenderState(RenderState state, bool on)
{
    if (context && state == RenderState::AlphaBlending)
        context->SetFlag(eGraphicsSettingsFlag::UseAlpha, on);
}

void ParticleDevice::SetBlendFactors(BlendFactor source, BlendFactor destination)
{
    if (!context)
        return;

    const auto* match = std::ranges::find_if(
        blendModes, [=](const auto& entry) { return entry.source == source && entry.destination == destination; });
    context->SetBlendMode(match != std::end(blendModes) ? match->mode : BlendMode::Blend);
}

bool ParticleDevice::SetTexture(const ITexture* texture)
{
    if (!context)
        return false;

    const auto* image = dynamic_cast<const ParticleImageData*>(texture);
    context->SetImageFrame(image ? image->frame : nullptr);
    return true;
}

bool ParticleDevice::Draw(const IVertexBuffer2& vertices, int quadCount)
{
    const auto* buffer = dynamic_cast<const ParticleVertexBuffer*>(&vertices);
    const int vertexCount = quadCount * verticesPerQuad;
    if (!context || !buffer || vertexCount > std::ssize(buffer->vertices))
        return false;

    const Color color = context->GetColor();
    if (quadCount <= 0 || color.a == 0)
        return true;

    RenderBatch* batch = context->AddBatch(vertexCount, quadCount * indicesPerQuad);
    if (!batch)
        return false;

    const auto& frame = context->GetImageFrame();
    batch->texture = frame ? frame->GetImageData() : nullptr;
    batch->useAlpha = context->NeedsAlpha(color);
    WriteIndices(*batch, quadCount);
    WriteVertices(*batch, std::span(buffer->vertices).first(vertexCount), *context);
    context->GetRenderer()->CopyVertices(*batch);
    return true;
}
} // namespace QV
