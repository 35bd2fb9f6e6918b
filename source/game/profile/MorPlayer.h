#pragma once

#include "source/cm/progress/Player.h"
#include "source/game/profile/GameStatistics.h"
#include "source/game/profile/ShiftStatistics.h"

#include <array>
#include <memory>

class MorDailyChallengesManager;
class MorTrophyManager;
struct EndLevelInfo;

/// The game's profile: money, statistics, seen stories and tutorials, the difficulty, trophies and daily challenges.
/// Its tables take their sizes from the episode model when it is constructed. Nothing here saves the players file
/// unless it says so.
class MorPlayer : public Player
{
public:
    // Currencies
    static constexpr const char* Coins = "";
    static constexpr const char* ChallengeTokens = "challenge_token";

    /// The running daily challenge, as MorDailyChallengesManager keeps it. Times are local, as FormatDateTime gives.
    struct DailyChallenge
    {
        QV::utf8string id;
        /// The one that was started last; it outlasts the challenge.
        QV::utf8string previousId;
        QV::utf8string heroId;
        QV::utf8string start;
        QV::utf8string finish;
    };

    struct LastPlayedShift
    {
        int episode = 1;
        int shift = 1;
        bool won = false;
    };

    explicit MorPlayer(const QV::utf8string& name = {});
    ~MorPlayer() override;

    static void RegisterLuaClass(QV::LuaState* state);
    /// The frontier is worked out from the statistics, whatever was saved.
    void Setup(const QV::LuaVar& entry) override;
    void Save(QV::LuaVar& entry) override;
    /// Takes the higher money and the better statistics, but for those of daily shifts. Flags stay as they are.
    void Merge(QV::AbstractPlayer& other) override;
    /// Only the current profile's two managers run as frame tasks.
    void SetCurrent(bool current) override;
    /// Back to the first level; money, statistics and flags stay.
    void ResetProgress() override;

    /// Never null.
    MorTrophyManager* GetTrophyManager() const { return trophyManager.get(); }
    MorDailyChallengesManager* GetDailyChallengesManager() const { return dailyChallengesManager.get(); }

    // Money
    int GetMoney(const QV::utf8string& currency = Coins) const;
    void AddMoney(const QV::utf8string& currency, int amount);
    /// The caller checks the balance.
    void SpendMoney(const QV::utf8string& currency, int amount);

    // Statistics
    /// Outside the episode model: one spare record that is never saved.
    ShiftStatistics& GetShiftStatistics(int episode, int shift);
    /// Those of the current shift; null when it is outside the episode model.
    ShiftStatistics* GetShiftStats();
    GameStatistics& GetGameStatistics() { return gameStatistics; }
    int CountMouseFoundShifts() const;
    /// Those with three stars.
    int CountPerfectRegularShifts();
    /// Three stars on every regular shift, and on the challenge of every challenge shift.
    bool IsGamePerfect();
    /// Sets allChallengesCompleted, and saves, once that is so.
    void CheckAllChallengesCompleted();

    // The frontier and the current level
    void RecomputeUnlockedShift();
    /// The last played shift or, when that was won, the next one that is neither a daily nor its episode's last.
    void SelectShiftAfterLastPlayed();

    /// Each regular shift, counted within its episode, has two stories. Those outside the episode model count as seen.
    bool IsStorySeen(int episode, int regularShift, bool first) const;
    void SetStorySeen(int episode, int regularShift, bool first, bool seen);

    // Difficulty
    /// The stored level; higher once the game is finished and perfect.
    int GetMetadifficultyLevel();
    /// Within the limits that the scripts set. Saves.
    void ChangeMetadifficultyLevel(int delta);
    int GetMetadifficultyStrike() const { return metadifficultyStrike; }
    void AddMetadifficultyStrike(int count) { metadifficultyStrike += count; }
    void SetMetadifficultyStrike(int count) { metadifficultyStrike = count; }

    // The hidden mouse of the running shift
    void SetFoundMouse() { foundMouse = true; }
    void ClearFoundMouse() { foundMouse = false; }
    /// At a won finish: records the find, and checks its trophy.
    void ProcessFoundMouse();

    // Daily challenges
    int GetCompletedDailyChallenges() const { return completedDailyChallenges; }
    void IncrementCompletedDailyChallenges() { ++completedDailyChallenges; }
    void MarkFirstDailyChallengeCompleted() { completedDailyChallenges = 1; }
    /// The end of the window in which a completed challenge was last counted; empty before the first.
    const QV::utf8string& GetPlayedChallengeFinishTime() const { return playedChallengeFinishTime; }
    void SetPlayedChallengeFinishTime(const QV::utf8string& time) { playedChallengeFinishTime = time; }
    bool IsHeroNotified(const QV::utf8string& heroId) const;
    void SetHeroNotified(const QV::utf8string& heroId, bool notified);

    // What the map and the level announce
    /// The trophies that are earned but not yet presented in the trophy room.
    int CountAwardedTrophies();
    /// The decorations that have become available and were not looked at yet. Runs a script file.
    int CountNewMetagameObjects();
    /// Whether a level has celebrated the purchase of that upgrade group.
    bool HasShownBoughtEffect(const QV::utf8string& group) const;
    void AddShownBoughtEffect(const QV::utf8string& group);

    /// By EpisodesConfig::GetCrossPromotionOrdinal. -1 until it is set, and for an ordinal that does not exist.
    int GetCrossPromotionValue(int ordinal) const;
    void SetCrossPromotionValue(int ordinal, int value);
    int GetFirstTimeFacebookLogin() const { return firstTimeFacebookLogin; }

    const std::shared_ptr<EndLevelInfo>& GetLastLevelResult() const { return lastLevelResult; }
    void SetLastLevelResult(std::shared_ptr<EndLevelInfo> result) { lastLevelResult = std::move(result); }

    // Saved
    std::set<QV::utf8string> seenIntroductionObjects;
    bool tutorialCompleted = false;
    bool allChallengesCompleted = false;
    /// "shpTut": 1 to 3 after the hints of the first unlocked product, 4 after the product chooser's.
    int shopTutorialStage = 0;
    DailyChallenge dailyChallenge;
    LastPlayedShift lastPlayed;

    // Not saved
    /// The episode index at which the map opens; -1 for none.
    int lastMapSpot = -1;
    bool diamondAttractDismissed = false;

private:
    using StoryFlags = std::array<bool, 2>;

    /// Only carried through the saved file.
    struct Carried
    {
        int dfti = 1;
        int uchar = 0;
        bool hssuic = false;
        /// "hseuic": episode numbers.
        std::set<int> flaggedEpisodes;
        int postcardShareReward = 0;
        int metagameShareReward = 0;
        bool minigameFound = false;
        int totalNumberItemsBought = 0;
    };

    /// Calls visit(key, member) for each saved number, switch and text.
    template <class Visit>
    void VisitSavedFields(const Visit& visit);
    void LoadLists(const QV::LuaVar& entry);
    void LoadShiftTables(const QV::LuaVar& entry);
    void SaveLists(const QV::LuaVar& entry) const;
    void SaveShiftTables(const QV::LuaVar& entry) const;
    ShiftStatistics* FindShiftStatistics(int episode, int shift);
    void RemoveTasks();

    std::map<QV::utf8string, int> money;
    /// By episode, then by shift.
    std::vector<std::vector<ShiftStatistics>> shiftStatistics;
    ShiftStatistics dummyShiftStatistics;
    GameStatistics gameStatistics;
    /// By episode, then by regular shift.
    std::vector<std::vector<StoryFlags>> storySeen;
    std::vector<QV::utf8string> shownBoughtEffects;
    std::vector<QV::utf8string> notifiedHeroes;
    std::vector<int> crossPromotion;
    int metadifficultyLevel = 3;
    int metadifficultyStrike = 0;
    int completedDailyChallenges = 0;
    QV::utf8string playedChallengeFinishTime;
    int firstTimeFacebookLogin = 0;
    Carried carried;

    bool foundMouse = false;
    std::shared_ptr<EndLevelInfo> lastLevelResult;
    std::shared_ptr<MorTrophyManager> trophyManager;
    std::shared_ptr<MorDailyChallengesManager> dailyChallengesManager;
};

/// The application's current profile; null when there is none.
MorPlayer* GetCurrentMorPlayer();
/// Adds a profile that stands at the first level, makes it current and saves. The name must not be taken.
void StartNewProfile(const QV::utf8string& name);
/// Writes the players file, if there is a player manager.
void SavePlayers();
