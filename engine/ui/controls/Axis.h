#pragma once

#include "engine/core/geometry/Point.h"

namespace QV
{

/// Lets one piece of code serve both directions of a slider or a scroll panel. The values can index an array.
enum Axis
{
    AxisX,
    AxisY,
};

constexpr Axis Across(Axis axis)
{
    return axis == AxisX ? AxisY : AxisX;
}

constexpr float Along(const PointF& point, Axis axis)
{
    return axis == AxisX ? point.x : point.y;
}

constexpr PointF MakePoint(Axis axis, float along, float across)
{
    return axis == AxisX ? PointF(along, across) : PointF(across, along);
}

} // namespace QV
