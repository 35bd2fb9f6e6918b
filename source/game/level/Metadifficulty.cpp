#include "source/game/level/Metadifficulty.h"

#include <cstdint>

float MetadifficultyRange::Interpolate(const Triple& values, int level) const
{
    const auto [atMin, atDefault, atMax] = values;
    const auto between = [level, &values](int lowLevel, float low, int highLevel, float high) {
        if (lowLevel == highLevel)
            return values[1];
        const auto fromLow = [lowLevel](int other) { return static_cast<float>(std::int64_t{other} - lowLevel); };
        return fromLow(level) * (high - low) / fromLow(highLevel) + low;
    };
    return level > defaultLevel ? between(defaultLevel, atDefault, maxLevel, atMax)
                                : between(minLevel, atMin, defaultLevel, atDefault);
}

MetadifficultyRules::Verdict MetadifficultyRules::Judge(const ShiftPerformance& shift, int strikes) const
{
    const auto [star1, star2, star3] = shift.starScores.thresholds;
    const auto [new1, new2, new3] = shift.newStars;

    // Only a near miss makes the game easier.
    if (shift.score < star1)
        return {new1 && shift.score >= star1 / 2 ? -2 : 0, strikes};

    if (shift.timesWon <= 1)
    {
        const std::int64_t excess = std::int64_t{shift.score} - star3;
        if (excess >= maxScoreExcess)
            return {2, 0};
        return excess >= minScoreExcess ? Verdict{1, 0} : Verdict{0, strikes};
    }

    if (!new3)
        return {0, strikes};
    const bool gainedNoStar = (!new1 && shift.score < star2) || (!new2 && shift.score < star3);
    if (gainedNoStar)
        return {-1, 0};
    if (shift.score >= star3)
        return {strikes + 1 >= strikesToRise ? 1 : 0, strikes + 1};
    return {0, strikes};
}
