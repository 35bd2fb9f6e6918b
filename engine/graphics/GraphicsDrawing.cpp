// Turns the settings that the context holds into geometry.

#include "engine/graphics/Graphics.h"

#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Renderer.h"

#include <span>

namespace QV
{
namespace
{

constexpr RectF WholeFrame(0, 0, 1, 1);
constexpr int IndicesPerTriangle = 3;

int CountTriangles(size_t cornerCount)
{
    return cornerCount > 2 ? static_cast<int>(cornerCount) - 2 : 0;
}

/// Fills a triangle batch with convex polygons.
class PolygonWriter
{
public:
    explicit PolygonWriter(const RenderBatch& batch)
        : vertex(batch.GetVertices()), index(batch.GetIndices()), firstCorner(batch.firstVertex)
    {
    }

    void Write(std::span<const Corner> corners)
    {
        for (const Corner& corner : corners)
            *vertex++ = {corner.position.x, corner.position.y, corner.color.Pack(), corner.u, corner.v};

        for (int triangle = 0; triangle < CountTriangles(corners.size()); ++triangle)
        {
            *index++ = static_cast<uint16_t>(firstCorner);
            *index++ = static_cast<uint16_t>(firstCorner + triangle + 1);
            *index++ = static_cast<uint16_t>(firstCorner + triangle + 2);
        }
        firstCorner += static_cast<int>(corners.size());
    }

private:
    BatchVertex* vertex;
    uint16_t* index;
    int firstCorner;
};

bool IsTranslation(const Matrix3x3& matrix)
{
    return matrix.m[0] == 1 && matrix.m[4] == 1 && matrix.m[1] == 0 && matrix.m[3] == 0;
}

} // namespace

void Graphics::Draw()
{
    switch (GetDrawStyle())
    {
    case DrawStyle::Image:
        return DrawImage();
    case DrawStyle::Color:
        return DrawColorShape();
    case DrawStyle::Lines:
        return DrawShapeOutline();
    }
}

void Graphics::DrawAt(float x, float y)
{
    const PointF pen = offset;
    SetOffset(pen.x + x, pen.y + y);
    Draw();
    SetOffset(pen.x, pen.y);
}

bool Graphics::HasDrawableShape() const
{
    return GetShape() && !GetShape()->GetBounds().IsEmpty();
}

void Graphics::DrawImage()
{
    const std::shared_ptr<ImageFrame>& frame = GetImageFrame();
    const Color drawColor = GetColor();
    if (drawColor.a == 0 || !frame || !HasDrawableShape())
        return;

    scratchQuad = *GetShape();
    if (!frame->IsUntrimmed())
        MapOntoContent(*frame);
    TransformScratchQuad();
    if (scratchQuad.GetBounds().Intersection(visibleRect).IsEmpty())
        return;

    const ClipState clipState = TestClip();
    if (clipState == ClipState::Outside)
        return;

    MapTexture(*frame);
    scratchQuad.MultiplyColor(drawColor);
    DrawClipped(clipState, frame, NeedsAlpha(drawColor));
}

// The shape covers the logical frame, but a trimmed frame has pixels for its content only.
void Graphics::MapOntoContent(const ImageFrame& frame)
{
    const auto ratio = [](int content, int logical) {
        return logical > 0 ? static_cast<float>(content) / static_cast<float>(logical) : 0;
    };
    const PointF origin = scratchQuad.GetBounds().TopLeft();
    const PointF contentOffset(static_cast<float>(frame.GetDrawOffsetX(IsFlippedHorizontal())),
                               static_cast<float>(frame.GetDrawOffsetY(IsFlippedVertical())));

    scratchQuad.Translate(-origin);
    scratchQuad.Scale(
        {ratio(frame.GetContentWidth(), frame.GetWidth()), ratio(frame.GetContentHeight(), frame.GetHeight())});
    scratchQuad.Translate(origin + contentOffset);
}

void Graphics::TransformScratchQuad()
{
    Matrix3x3 matrix;
    if (!ApplyTransform(matrix))
        return;
    if (IsTranslation(matrix))
        scratchQuad.Translate({matrix.m[2], matrix.m[5]});
    else
        scratchQuad.Transform(matrix);
}

void Graphics::MapTexture(const ImageFrame& frame)
{
    const RectF& tile = GetTileRect();
    const bool isFull = frame.IsFullWidth() && frame.IsFullHeight();
    if (isFull && tile == WholeFrame && !IsFlippedHorizontal() && !IsFlippedVertical())
        return;

    const RectF& area = isFull ? WholeFrame : frame.GetTextureArea();
    scratchQuad.MapTexture({area.x + tile.x * area.width, area.y + tile.y * area.height, tile.width * area.width,
                            tile.height * area.height},
                           IsFlippedHorizontal(), IsFlippedVertical());
}

bool Graphics::NeedsAlpha(const Color& drawColor) const
{
    if (drawColor.a < 1)
        return true;

    switch (GetBlendMode())
    {
    case BlendMode::Blend:
    case BlendMode::Copy:
        return GetImageFrame() && GetImageFrame()->GetImageData() && GetImageFrame()->GetImageData()->HasAlpha();
    case BlendMode::CopyColor:
        return false;
    default:
        return HasFlag(eGraphicsSettingsFlag::UseAlpha);
    }
}

ClipState Graphics::TestClip() const
{
    return HasFlag(eGraphicsSettingsFlag::NoClip) ? ClipState::Inside : scratchQuad.ClipTest(GetClip());
}

void Graphics::DrawClipped(ClipState clipState, const std::shared_ptr<ImageFrame>& frame, bool useAlpha)
{
    if (clipState == ClipState::Inside)
        DrawQuad(scratchQuad, frame, useAlpha);
    else if (clipState == ClipState::Crossing)
    {
        ClipQuad(scratchQuad, GetClip(), clipResult, frame ? Corner::ColorsAndTexCoords : Corner::Colors);
        DrawFans(clipResult, frame, useAlpha);
    }
}

void Graphics::DrawColorShape()
{
    if (!HasDrawableShape())
        return;

    scratchQuad = *GetShape();
    TransformScratchQuad();
    scratchQuad.MultiplyColor(GetColor());
    DrawClipped(TestClip(), nullptr, true);
}

void Graphics::FillRect(const RectF& rect)
{
    if (rect.IsEmpty())
        return;

    scratchQuad.SetRectangle(rect);
    TransformScratchQuad();
    scratchQuad.SetColor(GetColor());
    DrawClipped(TestClip(), nullptr, true);
}

void Graphics::DrawShapeOutline()
{
    if (!HasDrawableShape())
        return;

    scratchQuad = *GetShape();
    TransformScratchQuad();
    scratchQuad.InsetOutline();
    const Quad& quad = scratchQuad;
    DrawLines(Primitive::Strip,
              {quad[0].position, quad[1].position, quad[2].position, quad[3].position, quad[0].position});
}

void Graphics::DrawLine(float x1, float y1, float x2, float y2)
{
    Matrix3x3 matrix;
    ApplyTransform(matrix);
    DrawLines(Primitive::List, {PointF(x1, y1).Transformed(matrix), PointF(x2, y2).Transformed(matrix)});
}

void Graphics::DrawLines(Primitive primitive, std::initializer_list<PointF> points)
{
    RenderBatch* batch = AddBatch(static_cast<int>(points.size()), 0);
    if (!batch)
        return;
    batch->kind = BatchKind::Lines;
    batch->primitive = primitive;

    // A line along the border between two pixels lands on either of them, as the driver pleases.
    constexpr float PixelCenter = 0.5f;
    const uint32_t packedColor = GetColor().Pack();
    BatchVertex* vertex = batch->GetVertices();
    for (const PointF& point : points)
        *vertex++ = {point.x + PixelCenter, point.y + PixelCenter, packedColor, 0, 0};
    renderer->CopyVertices(*batch);
}

RenderBatch* Graphics::AddTriangles(int vertexCount, int triangleCount, const ImageFrame* frame, bool useAlpha)
{
    RenderBatch* batch = triangleCount > 0 ? AddBatch(vertexCount, triangleCount * IndicesPerTriangle) : nullptr;
    if (batch)
    {
        batch->useAlpha = useAlpha;
        if (frame)
            batch->texture = frame->GetImageData();
    }
    return batch;
}

void Graphics::DrawQuad(const Quad& quad, const std::shared_ptr<ImageFrame>& frame, bool useAlpha)
{
    if (quad.GetBounds().IsEmpty())
        return;

    if (const RenderBatch* batch =
            AddTriangles(Quad::CornerCount, CountTriangles(Quad::CornerCount), frame.get(), useAlpha))
    {
        PolygonWriter(*batch).Write(quad.GetCorners());
        renderer->CopyVertices(*batch);
    }
}

void Graphics::DrawFans(const ClipResult& fans, const std::shared_ptr<ImageFrame>& frame, bool useAlpha)
{
    if (fans.quad)
        DrawQuad(*fans.quad, frame, useAlpha);
    else
        DrawFans(fans.polygons, frame, useAlpha);
}

void Graphics::DrawFans(const FanList<Corner>& fans, const std::shared_ptr<ImageFrame>& frame, bool useAlpha)
{
    int vertexCount = 0;
    int triangleCount = 0;
    for (const auto& fan : fans)
    {
        vertexCount += static_cast<int>(fan.size());
        triangleCount += CountTriangles(fan.size());
    }

    if (const RenderBatch* batch = AddTriangles(vertexCount, triangleCount, frame.get(), useAlpha))
    {
        PolygonWriter writer(*batch);
        for (const auto& fan : fans)
            writer.Write(fan);
        renderer->CopyVertices(*batch);
    }
}

} // namespace QV
