#include "engine/core/geometry/PolygonF.h"

#include "engine/core/Numeric.h"

namespace QV
{

namespace
{

/// One coordinate of the cubic Hermite curve, for s from 0 to 1.
float Hermite(double from, double to, double fromTangent, double toTangent, double s)
{
    const double cubic = 2 * from - 2 * to + fromTangent + toTangent;
    const double square = 3 * to - 3 * from - 2 * fromTangent - toTangent;
    return static_cast<float>(((cubic * s + square) * s + fromTangent) * s + from);
}

} // namespace

void PolygonF::InsertCorners(int position, std::span<const Corner> inserted)
{
    corners.insert(corners.begin() + std::clamp(position, 0, CornerCount()), inserted.begin(), inserted.end());
}

void PolygonF::Reverse()
{
    std::ranges::reverse(corners);
}

int PolygonF::SegmentCount() const
{
    return closed ? CornerCount() : std::max(CornerCount() - 1, 0);
}

int PolygonF::WrapIndex(int index) const
{
    return PositiveModulo(index, CornerCount());
}

float PolygonF::Perimeter() const
{
    float length = 0;
    for (int index = 0; index < SegmentCount(); ++index)
        length += Distance(corners[index].position, corners[WrapIndex(index + 1)].position);
    return length;
}

void PolygonF::Smooth(int steps, bool sharp)
{
    Smooth(0, SegmentCount(), steps, sharp);
}

void PolygonF::Smooth(int first, int last, int steps, bool sharp)
{
    SmoothPolygon(*this, *this, first, last, steps, sharp);
}

void SmoothPolygon(const PolygonF& source, PolygonF& destination, int first, int last, int steps, bool sharp)
{
    first = source.WrapIndex(std::max(first, 0));
    last = source.WrapIndex(std::min(last, source.CornerCount() - 1));
    if (first == last)
    {
        destination = source;
        return;
    }
    if (last < first)
        last += source.CornerCount();

    const auto cornerAt = [&](int index) -> const Corner& { return source[source.WrapIndex(index)]; };
    const auto tangentAt = [&](int index) {
        const bool isSharpEnd = sharp && (index == first || index == last);
        return isSharpEnd ? PointF() : cornerAt(index + 1).position - cornerAt(index - 1).position;
    };

    PolygonF smooth;
    smooth.SetClosed(source.IsClosed());
    for (int index = first; index < last; ++index)
    {
        const PointF from = cornerAt(index).position;
        const PointF to = cornerAt(index + 1).position;
        const PointF fromTangent = tangentAt(index);
        const PointF toTangent = tangentAt(index + 1);

        smooth.AddCorner(cornerAt(index));
        for (int step = 1; step < steps; ++step)
        {
            const double s = static_cast<double>(step) / steps;
            smooth.AddCorner(PointF(Hermite(from.x, to.x, fromTangent.x, toTangent.x, s),
                                    Hermite(from.y, to.y, fromTangent.y, toTangent.y, s)));
        }
    }
    smooth.AddCorner(cornerAt(last));
    destination = std::move(smooth);
}

} // namespace QV
