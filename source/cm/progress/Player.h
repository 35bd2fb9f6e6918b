#pragma once

#include "engine/io/players/AbstractPlayer.h"

#include <map>
#include <set>
#include <vector>

/// The game-independent part of a profile: how far the player has come, which level is current, the upgrades and the
/// product counters. Episodes, shifts and levels count from 1. Fill the episode model before making a profile.
///
/// The frontier is the first shift that is not completed. It may stand one past the end of an episode or of the game.
class Player : public QV::AbstractPlayer
{
public:
    /// The statuses of an upgrade's selection.
    static constexpr int UpgradeOwned = 2;
    static constexpr int UpgradeShown = 3;
    /// The selection of an upgrade that was simply bought.
    static constexpr const char* PlainSelection = "upgrade";

    struct Upgrade
    {
        QV::utf8string selection;
        /// Saved as "ae".
        bool bought = false;
        /// By selection.
        std::map<QV::utf8string, int> status;

        int GetStatus(const QV::utf8string& ofSelection) const;
    };

    /// Only carried through the saved file, as {t =, v =}.
    struct Gift
    {
        QV::utf8string type;
        QV::utf8string value;
    };

    explicit Player(const QV::utf8string& name = {});

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& entry) override;
    void Save(QV::LuaVar& entry) override;
    /// Takes the further progress of the two; the current level and the settings stay.
    void Merge(QV::AbstractPlayer& other) override;
    /// The frontier, the hints and the streaks start anew; upgrades, counters and the current level stay.
    virtual void ResetProgress();

    // The frontier
    int GetUnlockedEpisode() const { return unlockedEpisode; }
    int GetUnlockedShift() const { return unlockedShift; }
    bool IsShiftCompleted(int episode, int shift) const;
    bool IsShiftUnlocked(int episode, int shift) const;
    /// Moves the frontier forward to the shift, or past it while that is a challenge shift. True when it moved.
    bool UnlockShift(int episode, int shift);
    /// Unlocks what follows; a daily shift unlocks nothing. True when the frontier moved.
    bool CompleteShift(int episode, int shift);
    /// Runs a script file: too slow to ask every frame.
    bool IsMetagameUnlocked() const;

    // The current level
    int GetEpisode() const { return episodeId; }
    int GetShift() const { return shiftId; }
    /// The current shift; while none is set, the last completed one.
    int GetLevelIndex() const;
    /// The number of the level within its shift.
    int GetLevel() const { return levelId; }
    const QV::utf8string& GetLevelFile() const { return levelFile; }
    const QV::utf8string& GetAnimationsFile() const { return animationsFile; }
    QV::utf8string GetRoom() const;
    /// Past the end of the game it takes the last shift. A shift that is missing elsewhere changes only the episode.
    void SetCurrentLevel(int episode, int shift, int level);
    virtual void AdvanceToNextLevel();
    /// Also derives the animations file.
    void SetLevelFile(const QV::utf8string& path);

    // The script table "episodeLevels"; nil or empty for what it lacks
    static QV::LuaVar GetEpisodeLevels(int episode);
    static QV::LuaVar GetShiftEntry(int episode, int shift);
    static QV::utf8string GetEpisodeRoom(int episode);
    bool HasNextLevel(int episode, int shift, int level) const;
    static bool HasNextShift(int episode, int shift);
    static bool HasNextEpisode(int episode);

    // Upgrades. Even reading makes an empty entry, which is saved.
    Upgrade& GetUpgrade(const QV::utf8string& upgradeName) { return upgrades[upgradeName]; }
    void BuyUpgrade(const QV::utf8string& upgradeName);
    /// Whether the plain selection is owned.
    bool HasUpgrade(const QV::utf8string& upgradeName);
    /// That of the current selection.
    int GetUpgradeStatus(const QV::utf8string& upgradeName);
    void SetUpgradeStatus(const QV::utf8string& upgradeName, int value);
    QV::utf8string GetUpgradeSelection(const QV::utf8string& upgradeName);
    /// The selection becomes owned.
    void SetUpgradeSelection(const QV::utf8string& upgradeName, const QV::utf8string& selection, bool bought);
    void MarkUpgradeShown(const QV::utf8string& upgradeName);

    // Products. For an episode that does not exist, reads give 0 and writes are dropped.
    int GetProductCount(int episode, const QV::utf8string& key);
    void AddProductCount(int episode, const QV::utf8string& key, int amount);
    int GetProductGroupState(int episode, const QV::utf8string& group, int step);
    /// True when the stored state was lower.
    bool RaiseProductGroupState(int episode, const QV::utf8string& group, int step, int value);

    // Hints
    /// It was not seen, the settings allow hints, and no other hint is open.
    bool ShouldShowHint(const QV::utf8string& id) const;
    bool IsNeverShowHint(const QV::utf8string& id) const { return neverShowHints.contains(id); }
    void SetNeverShowHint(const QV::utf8string& id) { neverShowHints.insert(id); }
    void RemoveNeverShowHint(const QV::utf8string& id) { neverShowHints.erase(id); }

    // Saved
    std::set<QV::utf8string> seenAnimations;
    std::set<QV::utf8string> neverShowHints;
    std::vector<std::vector<Gift>> giftsBought;
    bool skipAllStory = false;
    bool showHints = true;
    int losingStreak = 0;
    int winningStreak = 0;

    // Not saved: notes from one scene to the next
    /// From the end of a shift until the map is shown.
    bool shiftFinished = false;
    int shopEpisode = 1;
    /// The scene that opened the shop.
    QV::utf8string returnScene;

protected:
    /// At the end of every UnlockShift.
    virtual void OnUnlockShift() {}
    /// Unchecked, and also backwards.
    void SetFrontier(int episode, int shift);

private:
    using Counters = std::map<QV::utf8string, int>;

    /// Calls visit(key, member) for each saved member.
    template <class Visit>
    void VisitSavedFields(const Visit& visit);
    void MergeUpgrades(const Player& other);
    bool AdvanceFrontier(int episode, int shift);

    int unlockedEpisode = 1;
    int unlockedShift = 1;
    /// Only carried through the saved file.
    int ssue = 1;
    int episodeId = 1;
    int shiftId = 1;
    int levelId = 1;
    QV::utf8string levelFile;
    QV::utf8string animationsFile;
    std::map<QV::utf8string, Upgrade> upgrades;
    /// One entry for each episode.
    std::vector<Counters> productCounts;
    std::vector<Counters> productGroupStates;
};

/// The application's current profile; null when there is none.
Player* GetCurrentPlayer();
