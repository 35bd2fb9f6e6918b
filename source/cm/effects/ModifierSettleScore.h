#pragma once

#include "engine/scene/Modifier.h"

#include <cstdint>

/// Settles pending score of its client, a Level, point by point and evenly over a stretch of time.
class ModifierSettleScore : public QV::Modifier
{
public:
    /// The first point is due after delayMs, which may be negative; durationMs is positive.
    ModifierSettleScore(int points, int delayMs, int durationMs)
        : points(points), elapsed(-std::int64_t{delayMs}), durationMs(durationMs)
    {
    }

    int Tick(int ms) override;
    /// Settles the rest at once.
    void Finish() override;

private:
    void SettleUpTo(std::int64_t due);

    int points;
    int settled = 0;
    /// Since the first point was due.
    std::int64_t elapsed;
    int durationMs;
};
