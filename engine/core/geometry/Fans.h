#pragma once

#include "engine/core/QVVector.h"
#include "engine/core/geometry/Rectangle.h"

#include <optional>

namespace QV
{

class Quad;

/// Convex polygons, each clockwise on screen and standing for the triangle fan around its first vertex.
/// Clear keeps the memory, so a list that is refilled every frame stops allocating.
template <class Vertex>
class FanList
{
public:
    using Fan = QVVector<Vertex>;

    /// The reference is good until the next AddFan.
    Fan& AddFan()
    {
        if (used == fans.size())
            fans.emplace_back();
        fans[used].clear();
        return fans[used++];
    }

    /// Appends to the fan added last.
    void AppendCorner(const Vertex& vertex) { fans[used - 1].push_back(vertex); }
    void Clear() { used = 0; }

    bool empty() const { return used == 0; }
    std::size_t size() const { return used; }
    const Fan& operator[](std::size_t index) const { return fans[index]; }
    const Fan* begin() const { return fans.data(); }
    const Fan* end() const { return fans.data() + used; }
    Fan* begin() { return fans.data(); }
    Fan* end() { return fans.data() + used; }

private:
    QVVector<Fan> fans;
    std::size_t used = 0;
};

/// A clip shape: a union of convex polygons that knows when it is just one axis-aligned rectangle.
/// An empty shape lets nothing through.
class Fans_t
{
public:
    Fans_t() = default;
    explicit Fans_t(const RectF& rectangle) { SetShapeRect(rectangle); }

    void Clear();
    void SetShapeRect(const RectF& rectangle);
    /// The outline of a convex quad.
    void SetShape(const Quad& quad);

    /// Starts another polygon, after which the shape no longer counts as a rectangle.
    QVVector<PointF>& AddFan();
    void AppendCorner(const PointF& point) { fans.AppendCorner(point); }

    /// Mirrored polygons are turned clockwise again, and a rectangle that stays axis-aligned stays a rectangle.
    void Transform(const Matrix3x3& matrix);

    bool IsEmpty() const { return fans.empty(); }
    /// Null unless the shape is one rectangle.
    const RectF* GetRect() const { return rect ? &*rect : nullptr; }
    const FanList<PointF>& GetFans() const { return fans; }

private:
    std::optional<RectF> rect;
    FanList<PointF> fans;
};

} // namespace QV
