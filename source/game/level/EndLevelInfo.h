#pragma once

#include "engine/core/text/utf8string.h"
#include "source/game/level/StarScores.h"

/// The result of a finished level. The profile holds it until the next level that is played takes its score over.
struct EndLevelInfo
{
    int episode = 0;
    int shift = 0;
    /// Within the shift.
    int level = 0;

    /// The day's challenge as its bar put it; empty for a day without one.
    QV::utf8string challengeGoal;
    /// The challenge's own rule was kept, whatever the score.
    bool challengeGoalReached = false;
    /// The challenge was completed and the first star reached.
    bool challengeCompleted = false;
    bool tokensAwarded = false;
    int tokensBefore = 0;

    int score = 0;
    StarScores starScores;
    /// What the score reached, even when the level was lost.
    int stars = 0;
    int coinsBefore = 0;

    /// The first star was reached and, on a challenge shift, the challenge completed.
    bool won = false;
    bool newShiftUnlocked = false;
    bool foundMouse = false;
    /// The stars that no earlier won finish of the shift had reached; all false when the level was lost.
    StarFlags newStars{};
};
