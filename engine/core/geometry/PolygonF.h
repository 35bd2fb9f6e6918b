#pragma once

#include "engine/core/QVVector.h"
#include "engine/core/geometry/Corner.h"

#include <span>

namespace QV
{

/// An open or closed list of corners, such as the path of an animation. It starts empty and closed.
class PolygonF
{
public:
    bool IsClosed() const { return closed; }
    void SetClosed(bool isClosed) { closed = isClosed; }

    int CornerCount() const { return static_cast<int>(corners.size()); }
    const Corner& operator[](int index) const { return corners[index]; }
    const QVVector<Corner>& GetCorners() const { return corners; }

    void AddCorner(const Corner& corner) { corners.push_back(corner); }
    void AddCorner(const PointF& position) { corners.emplace_back(position); }
    /// Inserts before `position`.
    void InsertCorners(int position, std::span<const Corner> inserted);
    void Reverse();

    int SegmentCount() const;
    /// Any index as the index of a corner; 0 without corners.
    int WrapIndex(int index) const;
    float Perimeter() const;

    /// SmoothPolygon over all corners. The closing segment stays straight.
    void Smooth(int steps, bool sharp);
    void Smooth(int first, int last, int steps, bool sharp);

private:
    QVVector<Corner> corners;
    bool closed = true;
};

/// Makes `destination` (which may be the source) a spline through the corners first..last, walking forward and wrapping
/// when first > last, with `steps` pieces for each segment. `sharp` gives both ends a zero tangent. With fewer than two
/// corners, or first = last, it becomes a plain copy.
void SmoothPolygon(const PolygonF& source, PolygonF& destination, int first, int last, int steps, bool sharp);

} // namespace QV
