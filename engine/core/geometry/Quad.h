#pragma once

#include "engine/core/geometry/Corner.h"

#include <array>
#include <optional>

namespace QV
{

class Fans_t;

enum class ClipState
{
    Inside,
    Outside,
    Crossing,
};

/// Four corners in drawing order (top-left, top-right, bottom-right, bottom-left: clockwise on screen), drawn as the
/// triangles 0-1-2 and 0-2-3. Its bounds and shape tests are cached until a corner moves.
class Quad
{
public:
    static constexpr int CornerCount = 4;

    Quad() = default;
    explicit Quad(const RectF& rect) { SetRectangle(rect); }

    void Reset();
    /// Also sets the texture coordinates to the unit square; the colours stay. The bounds keep a negative size.
    void SetRectangle(const RectF& rect);

    const Corner& operator[](int index) const { return corners[index]; }
    const std::array<Corner, CornerCount>& GetCorners() const { return corners; }

    Corner& GetCornerForWrite(int index)
    {
        ForgetShape();
        return corners[index];
    }

    const RectF& GetBounds() const;
    /// Axis-aligned, and not mirrored.
    bool IsRectangle() const;
    /// Convex and clockwise.
    bool IsConvex() const;
    /// A rectangle of one colour whose texture is axis-aligned too.
    bool IsPlainRectangle() const;
    /// The right and bottom edges of the bounds are outside.
    bool Contains(const PointF& point) const;
    /// Crossing means that ClipQuad has to decide.
    ClipState ClipTest(const Fans_t& clip) const;

    // A convex quad stays clockwise: when it is mirrored, corners 1 and 3 change places.
    void Transform(const Matrix3x3& matrix);
    void Scale(const PointF& factor);
    void Translate(const PointF& offset);
    void ReverseWinding();

    void SetColor(const Color& color);
    void MultiplyColor(const Color& color);
    void SetTextureRect(float left, float top, float right, float bottom);
    void MapTexture(const RectF& rect, bool flipU, bool flipV);

    /// Pulls the right and bottom edges in by one unit, so that an outline falls inside the filled area.
    void InsetOutline();

private:
    void ForgetShape()
    {
        bounds.reset();
        isRectangle.reset();
        isConvex.reset();
    }

    void RestoreWinding(bool wasConvex);

    std::array<Corner, CornerCount> corners;
    // Each is empty while it is out of date.
    mutable std::optional<RectF> bounds = RectF();
    mutable std::optional<bool> isRectangle = false;
    mutable std::optional<bool> isConvex = true;
};

} // namespace QV
