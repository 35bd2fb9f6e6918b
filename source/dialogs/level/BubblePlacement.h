#pragma once

#include "engine/core/geometry/Rectangle.h"
#include "source/game/hints/HintDialogDescription.h"

/// Where a hint's bubble stands, and where its pointer leaves it.
struct BubblePlacement
{
    /// The description gives the pointer's corner and the point of the target; the corner is given up where the bubble
    /// would not fit. `reach` is the pointer's length.
    static BubblePlacement Find(const HintDialogDescription& hint, const QV::RectF& target, const QV::PointF& size,
                                float reach, const QV::RectF& screen);

    QV::PointF center;
    /// From the centre.
    float pointerX = 0;
    bool pointsUp = false;
};
