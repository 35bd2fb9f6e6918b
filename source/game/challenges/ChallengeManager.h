#pragma once

#include "source/game/challenges/Challenge.h"

/// Owns the challenge of a level, records its outcome and tells the level of that. The outcome is decided once.
/// Without a challenge everything here does nothing, and gives its neutral answer.
class ChallengeManager : public QV::BaseObject, public QV::LuaObject
{
public:
    /// Creates the challenge that the global "challenges" describes for the current profile's shift.
    ChallengeManager();
    /// The same from any entry.
    explicit ChallengeManager(const QV::LuaVar& entry);
    ~ChallengeManager() override;

    static void RegisterLuaClass(QV::LuaState* state);

    /// Null when the entry is missing or names no challenge class.
    Challenge* GetChallenge() const { return challenge.get(); }
    bool IsCompleted() const { return completed; }
    bool IsCompletedAtShiftEnd() const { return completedAtShiftEnd; }
    bool HasFailed() const { return failed; }
    /// The level's elapsed time at the last tick, in ms.
    float GetShiftTime() const { return shiftTime; }

    void Tick(int ms, float elapsedShiftTime);
    /// The score has reached a star, counted from 1. True when that completed the challenge.
    bool Check(int star);
    /// Whether the challenge is won now that the shift is over. It may be asked again.
    bool CheckAtShiftEnd();
    void Complete();
    /// The level ends a challenge shift after the delay, unless that is negative.
    void Fail(int finishDelayMs);

    /// The walker is empty for the hero.
    void OnHeroWalk(float distance, const QV::utf8string& walker = {});
    Challenge::ModifierPtr FilterScoreFloater(FloaterSequence* sequence, BonusFloater* floater,
                                              const Challenge::ModifierPtr& root, const Challenge::ModifierPtr& tail);

    // For the bar. The suffix is "-" and the player's choice of the level's option, or empty.
    QV::utf8string GetGoalText(const QV::utf8string& suffix) const;
    std::shared_ptr<QV::Image> GetIcon(const QV::utf8string& suffix) const;
    /// From 0 to 1.
    float GetProgressFraction() const;

private:
    bool IsOpen() const { return challenge && !completed && !failed; }

    std::shared_ptr<Challenge> challenge;
    bool completed = false;
    bool completedAtShiftEnd = false;
    bool failed = false;
    float shiftTime = 0;
};
