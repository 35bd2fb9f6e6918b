#pragma once

#include <optional>

/// The standard rules that a kind of challenge follows. A kind names only those that differ from the defaults:
///
///     DontLetProductsMelt() : Challenge({.avoidance = true, .showsProgress = false, .atShiftEnd = ShiftEnd::Won}) {}
struct ChallengeTraits
{
    /// What a challenge that is still open needs to be won when the shift ends.
    enum class ShiftEnd
    {
        ProgressAtGoal,
        /// Not having failed is enough.
        Won,
        FirstStar,
    };

    /// A "don't" or "keep" rule.
    bool avoidance = false;
    /// Reaching the goal wins at once. Unless it is said here, that is so for every kind but the avoidance kinds.
    std::optional<bool> countGoal = {};
    /// Unless it is said here, the entry's "bar" decides.
    std::optional<bool> showsProgress = {};
    /// Progress makes the bar sparkle. Unless it is said here, it does whenever the progress is shown.
    std::optional<bool> showsEventProgress = {};
    /// The third star wins at once.
    bool threeStarsWin = false;
    ShiftEnd atShiftEnd = ShiftEnd::ProgressAtGoal;
    /// The bar blinks red while the progress is below this part of the goal.
    float alertFraction = 0;
};
