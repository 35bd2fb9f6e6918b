#pragma once

#include "source/game/level/StarScores.h"

// The rules by which the game adapts to its player. The profile holds a difficulty level that moves after each shift.

/// The levels between which the difficulty moves.
struct MetadifficultyRange
{
    /// A value at the lowest, the default and the highest level.
    using Triple = std::array<float, 3>;

    /// Linear on each side of the default level, also beyond the range. A side without extent gives the middle value.
    float Interpolate(const Triple& values, int level) const;

    int minLevel = 0;
    int defaultLevel = 0;
    int maxLevel = 0;
};

/// How a shift went.
struct ShiftPerformance
{
    int score = 0;
    StarScores starScores;
    /// The stars that no earlier won finish had reached.
    StarFlags newStars{};
    /// With this finish, if it was won.
    int timesWon = 0;
};

struct MetadifficultyRules
{
    struct Verdict
    {
        int levelChange = 0;
        int strikes = 0;

        bool operator==(const Verdict&) const = default;
    };

    /// A strike is a replay that reaches three stars for the first time; `strikes` is the player's count so far.
    Verdict Judge(const ShiftPerformance& shift, int strikes) const;

    /// By how much a first win must exceed the third star to raise the level by one, and by two.
    int minScoreExcess = 0;
    int maxScoreExcess = 0;
    /// From this count on, each strike raises the level.
    int strikesToRise = 0;
};
