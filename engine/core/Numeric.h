#pragma once

#include "engine/core/geometry/Point.h"

#include <concepts>
#include <limits>
#include <numbers>

namespace QV
{

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float TwoPi = 2 * Pi;

constexpr float DegreesToRadians(float degrees)
{
    return degrees * (Pi / 180);
}

constexpr float RadiansToDegrees(float radians)
{
    return radians * (180 / Pi);
}

/// Truncates toward zero, and is defined for every value: one out of range saturates, and NaN gives 0.
template <std::integral Integer = int>
constexpr Integer Truncate(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    return value == value ? static_cast<Integer>(value) : 0;
}

/// The remainder with the sign of b; 0 when b is 0.
int PositiveModulo(int a, int b);
float PositiveFmod(float a, float b);

float Distance(float x1, float y1, float x2, float y2);
float Distance(const PointF& a, const PointF& b);

/// Finds the point of the segment nearest to `point`. The result is negative when the foot of the perpendicular lies
/// before a, positive when it lies past b, and 0 when it lies on the segment.
float ProjectPointOnSegment(const PointF& point, const PointF& a, const PointF& b, PointF* nearest = nullptr);

/// One step of an approach that speeds up, brakes in time and stops on the target. Speeds are per second. Without
/// bothWays a value above the target only brakes. Returns whether the value started below the target.
bool AccelerateTowards(int ms, float& value, float target, float& speed, float maxSpeed, float acceleration,
                       float deceleration, bool bothWays);

/// The shape function of the "back" easing.
float EaseBackShape(float t);

} // namespace QV
