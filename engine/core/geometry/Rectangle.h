#pragma once

#include "engine/core/geometry/Point.h"

#include <algorithm>

namespace QV
{

/// An axis-aligned rectangle. Its width and height may be negative; see Normalized.
template <class T>
struct Rectangle_t
{
    T x = 0;
    T y = 0;
    T width = 0;
    T height = 0;

    constexpr Rectangle_t() = default;
    constexpr Rectangle_t(T x, T y, T width, T height) : x(x), y(y), width(width), height(height) {}

    constexpr bool operator==(const Rectangle_t&) const = default;

    constexpr T Right() const { return x + width; }
    constexpr T Bottom() const { return y + height; }
    constexpr Point_t<T> TopLeft() const { return {x, y}; }
    constexpr Point_t<T> Center() const { return {x + width / 2, y + height / 2}; }
    constexpr Point_t<T> Size() const { return {width, height}; }
    constexpr bool IsEmpty() const { return !(width > 0 && height > 0); }

    /// The left and top edges are inside, the right and bottom edges are not.
    constexpr bool Contains(const Point_t<T>& point) const
    {
        const Point_t<T> offset = point - TopLeft();
        return offset.x >= 0 && offset.y >= 0 && offset.x < width && offset.y < height;
    }

    /// The same area with sides that are not negative.
    constexpr Rectangle_t Normalized() const
    {
        return {std::min(x, Right()), std::min(y, Bottom()), width < 0 ? -width : width, height < 0 ? -height : height};
    }

    /// Of two normalised rectangles; IsEmpty when they do not overlap.
    constexpr Rectangle_t Intersection(const Rectangle_t& other) const
    {
        const T left = std::max(x, other.x);
        const T top = std::max(y, other.y);
        return {left, top, std::min(Right(), other.Right()) - left, std::min(Bottom(), other.Bottom()) - top};
    }

    /// The bounds of two normalised rectangles.
    constexpr Rectangle_t Union(const Rectangle_t& other) const
    {
        const T left = std::min(x, other.x);
        const T top = std::min(y, other.y);
        return {left, top, std::max(Right(), other.Right()) - left, std::max(Bottom(), other.Bottom()) - top};
    }
};

using RectF = Rectangle_t<float>;
using RectI = Rectangle_t<int>;

} // namespace QV
