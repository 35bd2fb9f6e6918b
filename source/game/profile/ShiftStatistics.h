#pragma once

namespace QV
{
class LuaVar;
}

/// One profile's history of one shift.
struct ShiftStatistics
{
    /// Completion levels; above Started it is the best number of stars.
    static constexpr int NeverPlayed = -2;
    static constexpr int Started = 0;
    static constexpr int AllStars = 3;

    void Save(const QV::LuaVar& table) const;
    /// A missing or mistyped key keeps its value.
    void Setup(const QV::LuaVar& table);
    /// Takes the better of the two. What the map has shown is the other's, and the challenge's stars stay.
    void Merge(const ShiftStatistics& other);
    /// Clears the record of a daily shift for its next challenge.
    void Reset();

    /// True when the score is a new record.
    bool SetBestScore(int score);
    int GetCompletionLevel() const { return completionLevel; }
    void SetCompletionLevel(int level) { completionLevel = level; }
    void RaiseCompletionLevel(int level);
    bool IsCompleted() const { return completionLevel > Started; }

    bool operator==(const ShiftStatistics&) const = default;

    /// "fms"
    bool foundMouse = false;
    /// "hcc": the challenge's reward has been paid.
    bool challengeRewarded = false;
    /// "ccs": those of the last rewarded play of a challenge or daily shift, which need not be the best.
    int challengeStars = 0;
    /// "hhs"
    int bestScore = -1;
    /// "ntsf": only won finishes count.
    int timesFinished = 0;
    /// "cplv"
    int completionLevel = NeverPlayed;
    /// "hssa": the stars that the map has revealed.
    int starsShown = 0;
    /// "sua": the map has shown the shift being unlocked.
    bool unlockShown = false;
    /// "hce"
    bool challengeCompleted = false;
};
