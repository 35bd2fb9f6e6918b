#include "source/cm/effects/ModifierSettleScore.h"

#include "source/cm/level/Level.h"

int ModifierSettleScore::Tick(int ms)
{
    elapsed += ms;
    if (elapsed >= durationMs)
    {
        Finish();
        return static_cast<int>(std::min<std::int64_t>(elapsed - durationMs, ms));
    }

    // Point i is due at durationMs * i / points, rounded down.
    if (elapsed >= 0)
        SettleUpTo(((elapsed + 1) * points + durationMs - 1) / durationMs);
    return Running;
}

void ModifierSettleScore::Finish()
{
    SettleUpTo(points);
    Modifier::Finish();
}

void ModifierSettleScore::SettleUpTo(std::int64_t due)
{
    const QV::SmartPtr<Level> level = QV::DynamicCast<Level>(GetClient());
    for (; level && settled < due; ++settled)
        level->SettleScore(1);
}
