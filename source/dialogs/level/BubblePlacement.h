#pragma once

#include "engine/core/geometry/Rectangle.h"
#include "source/game/hints/HintDialogDescription.h"

/// Where a hint's bubble stands, and where its pointer leaves it.
struct BubblePlacement
{
    /// The description gives the pointer's corner and the point of the target; the corner is given up where the bubble
    /// would not fit. `reach` is the pointer's length. The bubble stands above or below `keepClear` (which holds the
    /// target: the dialog that the target belongs to, or the target itself), and points at its edge there.
    static BubblePlacement Find(const HintDialogDescription& hint, const QV::RectF& target, const QV::RectF& keepClear,
                                const QV::PointF& size, float reach, const QV::RectF& screen);

    QV::PointF center;
    /// From the centre.
    float pointerX = 0;
    bool pointsUp = false;
};
