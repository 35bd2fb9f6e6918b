#include "engine/core/geometry/Quad.h"

#include "engine/core/geometry/Fans.h"

namespace QV
{

namespace
{

/// One unit inwards for an edge that heads left or straight down; nothing for the others.
PointF GetOutlineShift(const PointF& from, const PointF& to)
{
    constexpr float tolerance = 0.001f;

    const float length = (to - from).Length();
    const PointF direction = length > 0 ? (to - from) / length : PointF();
    const bool moves = direction.x < -tolerance || (direction.x <= tolerance && direction.y > tolerance);
    return moves ? PointF(-direction.y, direction.x) : PointF();
}

bool LiesInside(const RectF& bounds, const RectF& clip)
{
    const PointF offset = bounds.TopLeft() - clip.TopLeft();
    return offset.x >= 0 && offset.y >= 0 && offset.x + bounds.width <= clip.width &&
           offset.y + bounds.height <= clip.height;
}

bool Overlaps(const RectF& bounds, const RectF& clip)
{
    const PointF offset = bounds.TopLeft() - clip.TopLeft();
    return offset.x + bounds.width > 0 && offset.y + bounds.height > 0 && offset.x < clip.width &&
           offset.y < clip.height;
}

} // namespace

void Quad::Reset()
{
    *this = Quad();
    isRectangle = true;
}

void Quad::SetRectangle(const RectF& rect)
{
    const float left = std::min(rect.x, rect.Right());
    const float right = std::max(rect.x, rect.Right());
    const float top = std::min(rect.y, rect.Bottom());
    const float bottom = std::max(rect.y, rect.Bottom());
    corners[0].position = {left, top};
    corners[1].position = {right, top};
    corners[2].position = {right, bottom};
    corners[3].position = {left, bottom};
    SetTextureRect(0, 0, 1, 1);

    bounds = rect;
    isRectangle = true;
    isConvex = true;
}

const RectF& Quad::GetBounds() const
{
    if (!bounds)
    {
        PointF low = corners[0].position;
        PointF high = low;
        for (const Corner& corner : corners)
        {
            low = {std::min(low.x, corner.position.x), std::min(low.y, corner.position.y)};
            high = {std::max(high.x, corner.position.x), std::max(high.y, corner.position.y)};
        }
        bounds = RectF(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    return *bounds;
}

bool Quad::IsRectangle() const
{
    if (!isRectangle)
    {
        const PointF& topLeft = corners[0].position;
        const PointF& bottomRight = corners[2].position;
        isRectangle = corners[1].position == PointF(bottomRight.x, topLeft.y) &&
                      corners[3].position == PointF(topLeft.x, bottomRight.y) && topLeft.x <= bottomRight.x &&
                      topLeft.y <= bottomRight.y;
    }
    return *isRectangle;
}

bool Quad::IsConvex() const
{
    if (!isConvex)
    {
        const auto turnsClockwise = [this](int from, int via, int to) {
            const PointF& origin = corners[from].position;
            return (corners[via].position - origin).Cross(corners[to].position - origin) >= 0;
        };
        isConvex =
            turnsClockwise(0, 2, 3) && turnsClockwise(1, 3, 0) && turnsClockwise(2, 0, 1) && turnsClockwise(3, 1, 2);
    }
    return *isConvex;
}

bool Quad::IsPlainRectangle() const
{
    const auto& [topLeft, topRight, bottomRight, bottomLeft] = corners;
    const bool alignedTexture = topLeft.u == bottomLeft.u && topLeft.v == topRight.v && bottomRight.u == topRight.u &&
                                bottomRight.v == bottomLeft.v;
    const bool oneColor =
        topLeft.color == topRight.color && topLeft.color == bottomRight.color && topLeft.color == bottomLeft.color;
    return IsRectangle() && alignedTexture && oneColor;
}

bool Quad::Contains(const PointF& point) const
{
    if (!GetBounds().Contains(point))
        return false;
    if (IsRectangle())
        return true;

    for (int index = 0; index < CornerCount; ++index)
    {
        if (point.Orientation(corners[index].position, corners[(index + 1) % CornerCount].position) == Side::Outer)
            return false;
    }
    return true;
}

ClipState Quad::ClipTest(const Fans_t& clip) const
{
    const RectF& area = GetBounds();
    if (const RectF* rect = clip.GetRect())
    {
        const bool comparable = !rect->IsEmpty() && area.width >= 0 && area.height >= 0;
        if (comparable && LiesInside(area, *rect))
            return ClipState::Inside;
        if (IsPlainRectangle())
            return comparable && Overlaps(area, *rect) ? ClipState::Crossing : ClipState::Outside;
    }
    return area.IsEmpty() || clip.IsEmpty() ? ClipState::Outside : ClipState::Crossing;
}

void Quad::Transform(const Matrix3x3& matrix)
{
    const bool wasConvex = IsConvex();
    for (Corner& corner : corners)
        corner.position.Transform(matrix);
    RestoreWinding(wasConvex);
}

void Quad::Scale(const PointF& factor)
{
    const bool wasConvex = IsConvex();
    for (Corner& corner : corners)
        corner.position = {corner.position.x * factor.x, corner.position.y * factor.y};

    if (factor.x < 0 || factor.y < 0)
        RestoreWinding(wasConvex);
    else if (bounds)
        bounds = RectF(bounds->x * factor.x, bounds->y * factor.y, bounds->width * factor.x, bounds->height * factor.y);
}

void Quad::Translate(const PointF& offset)
{
    for (Corner& corner : corners)
        corner.position += offset;
    if (bounds)
    {
        bounds->x += offset.x;
        bounds->y += offset.y;
    }
}

void Quad::ReverseWinding()
{
    std::swap(corners[1], corners[3]);
    isRectangle.reset();
    isConvex.reset();
}

void Quad::RestoreWinding(bool wasConvex)
{
    ForgetShape();
    if (wasConvex && !IsConvex())
        ReverseWinding();
}

void Quad::SetColor(const Color& color)
{
    for (Corner& corner : corners)
        corner.color = color;
}

void Quad::MultiplyColor(const Color& color)
{
    for (Corner& corner : corners)
        corner.color *= color;
}

void Quad::SetTextureRect(float left, float top, float right, float bottom)
{
    corners[0].u = corners[3].u = left;
    corners[1].u = corners[2].u = right;
    corners[0].v = corners[1].v = top;
    corners[2].v = corners[3].v = bottom;
}

void Quad::MapTexture(const RectF& rect, bool flipU, bool flipV)
{
    for (Corner& corner : corners)
        corner.MapTexture(rect, flipU, flipV);
}

void Quad::InsetOutline()
{
    PointF incomingShift = GetOutlineShift(corners[0].position, corners[1].position);
    for (const int index : {1, 2, 3, 0})
    {
        PointF& position = GetCornerForWrite(index).position;
        const PointF outgoingShift = GetOutlineShift(position, corners[(index + 1) % CornerCount].position);
        position += incomingShift + outgoingShift;
        incomingShift = outgoingShift;
    }
}

} // namespace QV
