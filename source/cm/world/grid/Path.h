#pragma once

#include "engine/core/geometry/Point.h"

#include <vector>

namespace QV
{
class LuaVar;
}

/// A way over the level: its points in world coordinates, from the start to the goal.
class Path : public std::vector<QV::PointF>
{
public:
    using vector::vector;

    /// Drops the points on straight runs, turns nearly straight runs into one slanted segment and rounds the corners.
    /// Each setting comes from `overrides` (the walker's table, or nil), else from the global "pathSettings".
    void SmoothPath(const QV::LuaVar& overrides);
};
