#include "source/cm/progress/EpisodeInfo.h"

#include <algorithm>

bool LevelInfo::IsChallenge() const
{
    return fileName.Contains("challenge") || fileName.Contains("Challenge");
}

bool LevelInfo::IsDaily() const
{
    return fileName.Contains("daily") || fileName.Contains("Daily");
}

const LevelInfo* ShiftInfo::GetLevel(int level) const
{
    const int index = level == 0 ? 1 : level;
    return index >= 1 && index <= std::ssize(levels) ? &levels[index - 1] : nullptr;
}

bool ShiftInfo::IsChallenge() const
{
    return std::ranges::any_of(levels, &LevelInfo::IsChallenge);
}

bool ShiftInfo::IsDaily() const
{
    return std::ranges::any_of(levels, &LevelInfo::IsDaily);
}

const ShiftInfo* EpisodeInfo::GetShift(int shift) const
{
    return shift >= 1 && shift <= std::ssize(shifts) ? &shifts[shift - 1] : nullptr;
}
