#pragma once

#include "engine/core/geometry/Point.h"

/// Where a level stands in a window of any shape. A window that is narrower than the level crops its sides; a wider
/// one enlarges it and crops up to a strip at its top, and beyond that leaves empty sides.
struct ScreenFit
{
    static constexpr float DesignWidth = 2427;

    /// For a window of that size in game units.
    static ScreenFit ForWindow(float width, float height);

    /// The level's location.
    QV::PointF offset;
    /// The part of the level that is shown, in the level's units.
    float visibleWidth = 0;
    float visibleHeight = 0;
    float scale = 0;
    float inverseScale = 0;
};
