#pragma once

#include "engine/core/geometry/Matrix3x3.h"

#include <cmath>

namespace QV
{

/// Where a point lies against a directed segment. A polygon that runs clockwise on screen is Inner to all its edges.
enum class Side
{
    Inner,
    OnLine,
    Outer,
    AtEmptySegment,
    OffEmptySegment,
};

/// A position or an offset; y grows downwards.
template <class T>
struct Point_t
{
    T x = 0;
    T y = 0;

    constexpr Point_t() = default;
    constexpr Point_t(T x, T y) : x(x), y(y) {}

    constexpr bool operator==(const Point_t&) const = default;
    constexpr Point_t operator+(const Point_t& other) const { return {x + other.x, y + other.y}; }
    constexpr Point_t operator-(const Point_t& other) const { return {x - other.x, y - other.y}; }
    constexpr Point_t operator-() const { return {-x, -y}; }
    constexpr Point_t operator*(T factor) const { return {x * factor, y * factor}; }
    constexpr Point_t operator/(T divisor) const { return {x / divisor, y / divisor}; }
    constexpr Point_t& operator+=(const Point_t& other) { return *this = *this + other; }
    constexpr Point_t& operator-=(const Point_t& other) { return *this = *this - other; }
    constexpr Point_t& operator*=(T factor) { return *this = *this * factor; }

    constexpr T Dot(const Point_t& other) const { return x * other.x + y * other.y; }
    constexpr T Cross(const Point_t& other) const { return x * other.y - y * other.x; }
    float Length() const { return std::sqrt(static_cast<float>(Dot(*this))); }

    constexpr Point_t Transformed(const Matrix3x3& matrix) const
    {
        const float* m = matrix.m;
        return {m[0] * x + m[1] * y + m[2], m[3] * x + m[4] * y + m[5]};
    }

    constexpr void Transform(const Matrix3x3& matrix) { *this = Transformed(matrix); }

    constexpr Side Orientation(const Point_t& a, const Point_t& b) const
    {
        constexpr double tolerance = 1e-10;
        if (a == b)
            return *this == a ? Side::AtEmptySegment : Side::OffEmptySegment;
        const double cross = (a - *this).Cross(b - *this);
        if (cross > tolerance)
            return Side::Inner;
        return cross < -tolerance ? Side::Outer : Side::OnLine;
    }
};

using PointF = Point_t<float>;
using PointI = Point_t<int>;

} // namespace QV
