#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/DateTime.h"
#include "engine/core/WeakPtr.h"
#include "engine/core/iTask.h"
#include "engine/script/LuaObject.h"
#include "source/game/profile/DailyChallengeSettings.h"

namespace QV
{
class GameNode;
}

class MorPlayer;

/// The application message, without data, that is queued when the daily challenge has been cleared.
inline constexpr int MESSAGE_DAILY_CHALLENGE_CLEARED = 4353;

/// Offers the current profile one daily challenge at a time: a random daily shift with a random guest hero, for a
/// window of time. It runs as a frame task; what must survive a restart is kept in the profile.
///
/// The entries that it hands out stay valid until the task starts again.
class MorDailyChallengesManager : public QV::BaseObject, public QV::LuaObject, public QV::iTask
{
public:
    MorDailyChallengesManager();

    static void RegisterLuaClass(QV::LuaState* state);
    /// Loads the settings.
    void Start() override;
    /// Replaces a challenge whose time is up.
    void Update(int ms) override;

    /// The daily dialog passes itself when it is shown and null when it closes: the settings may let a challenge start
    /// only while it is open.
    void SetDialog(QV::GameNode* newDialog);
    /// Works out anew what the profile has unlocked, and clears a challenge that is no longer valid.
    void Refresh();
    void ClearChallenge();

    /// Null while no challenge runs.
    const DailyChallengeEntry* GetCurrentChallenge() const { return FindChallenge(challengeId); }
    const DailyHeroEntry* GetCurrentHero() const { return FindHero(heroId); }
    const std::vector<const DailyChallengeEntry*>& GetAvailableChallenges() const { return availableChallenges; }
    const std::vector<const DailyHeroEntry*>& GetAvailableHeroes() const { return availableHeroes; }

    /// In ms.
    int GetChallengeDuration() const;
    /// In ms. Without a challenge: until the next refresh, or the length of a window.
    int GetTimeLeft() const;
    /// The end of the running challenge's window, or of the last one.
    QV::DateTime GetFinishTime() const { return finish; }

    /// Null when there is none.
    const DailyChallengeEntry* FindChallenge(const QV::utf8string& chId) const;
    const DailyHeroEntry* FindHero(const QV::utf8string& id) const;
    bool IsChallengeAvailable(const QV::utf8string& chId) const;
    bool IsHeroAvailable(const QV::utf8string& id) const;
    /// The player has outgrown it.
    bool IsChallengeRetired(const QV::utf8string& chId) const;

    // What has newly become available
    std::vector<DailyChallengeEntry> GetUnstartedChallenges() const;
    void MarkChallengeShiftSeen(const QV::utf8string& chId);
    std::vector<QV::utf8string> GetUnnotifiedHeroes() const;
    void MarkHeroNotified(const QV::utf8string& id);

private:
    void ReadProfile(const MorPlayer& player);
    void ListAvailable(MorPlayer& player);
    std::vector<const DailyHeroEntry*> ListHeroesFor(const QV::utf8string& chId) const;
    bool IsCurrentChallengeValid() const;
    void UpdateTimeLeft();
    void RollChallenge();
    const DailyChallengeEntry* PickChallenge(const QV::utf8string& previousId) const;
    const DailyHeroEntry* PickHero(const DailyChallengeEntry& challenge) const;
    void StartChallenge(MorPlayer& player, const DailyChallengeEntry& challenge, const DailyHeroEntry& hero);
    QV::DateTime FindRefreshNotBefore(QV::DateTime moment) const;

    DailyChallengeSettings settings;
    std::vector<const DailyChallengeEntry*> availableChallenges;
    std::vector<const DailyHeroEntry*> availableHeroes;
    QV::utf8string challengeId;
    QV::utf8string heroId;
    int timeLeftMs = 0;
    QV::DateTime start = 0;
    QV::DateTime finish = 0;
    QV::DateTime nextRefresh = 0;
    QV::WeakPtr<QV::GameNode> dialog;
};
