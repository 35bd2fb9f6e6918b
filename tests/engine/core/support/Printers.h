#pragma once

#include "engine/core/Color.h"
#include "engine/core/geometry/Rectangle.h"

#include <gmock/gmock.h>

#include <ostream>

// Readable failure messages for the value types, and `EXPECT_THAT(point, IsNear(PointF(1, 2)))`.

namespace QV
{

template <class T>
void PrintTo(const Point_t<T>& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

template <class T>
void PrintTo(const Rectangle_t<T>& rect, std::ostream* out)
{
    *out << '(' << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ')';
}

inline void PrintTo(const Color& color, std::ostream* out)
{
    *out << "(a " << color.a << ", r " << color.r << ", g " << color.g << ", b " << color.b << ')';
}

namespace Testing
{

MATCHER_P(IsNear, expected, "is within 0.001 of " + testing::PrintToString(expected))
{
    return (arg - expected).Length() <= 0.001f;
}

} // namespace Testing

} // namespace QV
