#pragma once

#include "engine/core/Color.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/GeometryBuffer.h"

#include <memory>

namespace QV
{

class ImageData;
class iShaderObject;

enum class BatchKind
{
    Clear,
    Triangles,
    Lines,
};

enum class Primitive
{
    List, ///< Indexed triangles, or separate lines.
    Strip,
    Fan, ///< Triangles only.
};

/// One queued draw: a run of the shared buffers and the state to draw it with.
struct RenderBatch
{
    /// Null while the buffer is not locked.
    BatchVertex* GetVertices() const;
    /// Indices count from the start of the vertex buffer, not from firstVertex.
    uint16_t* GetIndices() const;

    /// Whether the two need the same state, so that one draw call could serve both.
    bool CanMerge(const RenderBatch& other) const;
    /// Whether the other's geometry starts where this one's ends. A nested pass leaves a gap.
    bool IsContinuedBy(const RenderBatch& other) const;

    BatchKind kind = BatchKind::Triangles;
    Primitive primitive = Primitive::List;
    std::shared_ptr<ImageData> texture;
    std::shared_ptr<iShaderObject> shaderA;
    std::shared_ptr<iShaderObject> shaderB;
    BlendMode blendMode = BlendMode::Blend;
    bool useAlpha = true;
    Color clearColor;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
    VertexBuffer* vertexBuffer = nullptr;
    IndexBuffer* indexBuffer = nullptr;
};

} // namespace QV
