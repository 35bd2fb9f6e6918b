#pragma once

#include "engine/core/text/utf8string.h"

#include <vector>

// The records of the episode model. Episodes, shifts and levels are numbered from 1 by their position.

/// One level script of a shift.
struct LevelInfo
{
    /// Relative to "script/levels/".
    QV::utf8string fileName;
    /// Above 0 for a variant that is bound to a room.
    int activationShift = 0;
    bool story = false;

    /// The file name alone decides; it may say both.
    bool IsChallenge() const;
    bool IsDaily() const;
};

/// One day on the map.
struct ShiftInfo
{
    std::vector<LevelInfo> levels;
    int number = 0;
    /// Among the regular shifts of all episodes. Any other shift has the number of the next regular one.
    int runningNumber = 0;
    bool moment = false;
    bool notification = false;
    bool crossPromotion = false;
    /// The global "challenges" names a class for it.
    bool hasChallenge = false;

    /// 0 gives the first as well; null beyond the last.
    const LevelInfo* GetLevel(int level) const;
    bool IsChallenge() const;
    bool IsDaily() const;
    bool IsRegular() const { return !IsChallenge() && !IsDaily(); }
};

struct EpisodeInfo
{
    QV::utf8string room;
    int number = 0;
    std::vector<ShiftInfo> shifts;

    /// Null when there is none.
    const ShiftInfo* GetShift(int shift) const;
};
