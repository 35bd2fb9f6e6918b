#pragma once

#include <array>

inline constexpr int StarCount = 3;

/// One flag for each star, the first star's at index 0.
using StarFlags = std::array<bool, StarCount>;

/// The scores that a level asks for.
struct StarScores
{
    /// Where each star's indicator stands along the score bar, from 0 at its start to 1 at its end.
    using Places = std::array<float, StarCount>;

    /// The first star's is at index 0. A score equal to a threshold reaches its star.
    std::array<int, StarCount> thresholds{1, 2, 3};
    /// Fills the score bar.
    int maximum = 4;

    StarFlags GetReached(int score) const;
    /// The number of the highest star that the score reaches, or 0.
    int CountStars(int score) const;
    /// How much of the bar the score fills: linear from one indicator to the next, whatever their spacing.
    /// With firstStarOnly it runs straight from the first indicator to the end.
    float GetFillFraction(int score, const Places& places, bool firstStarOnly = false) const;
};
