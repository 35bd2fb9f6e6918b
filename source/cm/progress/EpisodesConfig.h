#pragma once

#include "engine/io/players/AbstractEpisodesConfig.h"
#include "source/cm/progress/EpisodeInfo.h"

/// The read-only model of the game's episodes and their shifts, built from the script table "episodeLevels".
/// All numbers count from 1. A missing episode or shift answers null, 0 or false unless something else is said.
class EpisodesConfig : public QV::AbstractEpisodesConfig
{
public:
    static void RegisterLuaClass(QV::LuaState* state);
    /// Appends the episodes of `globals`.episodeLevels. Nothing is copied into the object's table.
    void Setup(const QV::LuaVar& globals) override;

    const std::vector<EpisodeInfo>& GetEpisodes() const { return episodes; }
    const EpisodeInfo* GetEpisode(int episode) const;
    const ShiftInfo* GetShift(int episode, int shift) const;

    // Counts within an episode
    int GetEpisodeCount() const { return static_cast<int>(episodes.size()); }
    int GetShiftCount(int episode) const override;
    /// Neither challenge nor daily shifts.
    int GetRegularShiftCount(int episode) const override;
    int CountNonDailyShifts(int episode) const;
    int CountChallengeShiftsUpTo(int episode, int shift) const;

    // Counts over the whole game
    int CountNotificationShifts() const override;
    int CountCrossPromotionShifts() const override;
    /// Without the daily ones.
    int CountChallengeShifts() const;
    int CountRegularShifts() const;

    // Numbering
    /// The n-th shift that is no challenge shift. Daily shifts count here.
    int GetRegularShiftIndex(int episode, int n) const override;
    int GetShiftNumber(int episode, int shift) const override;
    int GetShiftNumberInEpisode(int episode, int shift) const;
    /// From 0, among all cross-promotion shifts; -1 for any other shift.
    int GetCrossPromotionOrdinal(int episode, int shift) const;
    /// Steps past challenge shifts to the next shift; only an episode's first shift is taken unseen when the step comes
    /// straight from the episode before. True, with the pair on the game's last shift, when there is no next.
    bool AdvanceShift(int& episode, int& shift) const;

    // One shift
    bool IsChallengeShift(int episode, int shift) const;
    bool IsDailyShift(int episode, int shift) const;
    bool HasChallenge(int episode, int shift) const;
    bool IsCrossPromotionShift(int episode, int shift) const;
    /// The shift's last story level; -1 when it has none.
    int GetStoryLevelIndex(int episode, int shift) const;
    /// -1 for a level that is not bound to a room.
    int GetActivationShift(int episode, int shift, int level) const;
    /// The digit after "room" in the file name of a level that is bound to a room; else -1.
    int GetLevelRoom(int episode, int shift, int level, const QV::utf8string& fileName) const;

private:
    std::vector<EpisodeInfo> episodes;
};

/// The application's model; an empty one when it has none.
const EpisodesConfig& GetEpisodesConfig();

/// There is no lower bound.
int ClampToEpisodeCount(int episode);
