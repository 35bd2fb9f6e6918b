#pragma once

#include "source/cm/tasks/kinds/ZoomTask.h"

/// Zooms in until a point of the level lies in the middle of the window.
class SetZoomTask : public ZoomTask
{
public:
    SetZoomTask();

    /// Reads "zoomAmount", "zoomAt" and "widescreenVerticalOffset".
    void Setup(const QV::LuaVar& description) override;
    bool Start() override;

private:
    Framing GetZoomedFraming(const QV::PointF& windowSize) const;

    /// For a window of 4:3. A wider one zooms further, so that it shows the same width of the level.
    float zoomAmount = 1;
    QV::PointF zoomAt;
    /// Which part of the 4:3 picture a wider window keeps: -1 the top, 0 the middle, 1 the bottom.
    float widescreenVerticalOffset = 0;
};
