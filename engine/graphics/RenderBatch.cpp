#include "engine/graphics/RenderBatch.h"

namespace QV
{

BatchVertex* RenderBatch::GetVertices() const
{
    BatchVertex* data = vertexBuffer ? vertexBuffer->GetData() : nullptr;
    return data ? data + firstVertex : nullptr;
}

uint16_t* RenderBatch::GetIndices() const
{
    uint16_t* data = indexBuffer ? indexBuffer->GetData() : nullptr;
    return data ? data + firstIndex : nullptr;
}

bool RenderBatch::CanMerge(const RenderBatch& other) const
{
    if (vertexBuffer != other.vertexBuffer || indexBuffer != other.indexBuffer || kind != other.kind)
        return false;
    if (kind == BatchKind::Clear)
        return clearColor == other.clearColor;
    return texture == other.texture && blendMode == other.blendMode && useAlpha == other.useAlpha &&
           primitive == Primitive::List && other.primitive == Primitive::List;
}

bool RenderBatch::IsContinuedBy(const RenderBatch& other) const
{
    return other.firstVertex == firstVertex + vertexCount && other.firstIndex == firstIndex + indexCount;
}

} // namespace QV
