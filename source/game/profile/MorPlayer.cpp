#include "source/game/profile/MorPlayer.h"

#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/core/TaskManager.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/script/LuaClass.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/game/profile/MetagameObjects.h"
#include "source/game/profile/MorDailyChallengesManager.h"
#include "source/game/profile/MorTrophyManager.h"
#include "source/game/profile/SavedLists.h"

using QV::utf8string;

namespace
{

constexpr int UnsetCrossPromotion = -1;
/// The game counts as finished with this regular shift of its last episode.
constexpr int FinalRegularShift = 10;

/// The entry at two positions that count from 1; null outside the table.
template <class Table>
auto* FindEntry(Table& table, int row, int column)
{
    const bool inside = row >= 1 && row <= std::ssize(table) && column >= 1 && column <= std::ssize(table[row - 1]);
    return inside ? &table[row - 1][column - 1] : nullptr;
}

struct ShiftCursor
{
    /// To the next regular shift. False, on the game's last shift, when there is none.
    bool Advance()
    {
        const EpisodesConfig& config = GetEpisodesConfig();
        do
        {
            if (config.AdvanceShift(episode, shift))
                return false;
        } while (config.IsDailyShift(episode, shift) || config.IsChallengeShift(episode, shift));
        return true;
    }

    int episode;
    int shift;
};

/// The record as it is saved: scripts may read it, but not change the profile through it.
QV::LuaVar DescribeCurrentShift(MorPlayer& player)
{
    const ShiftStatistics* record = player.GetShiftStats();
    if (!record)
        return {};
    const QV::LuaVar table = QV::NewLuaTable();
    record->Save(table);
    return table;
}

} // namespace

MorPlayer::MorPlayer(const utf8string& name)
    : Player(name), crossPromotion(GetEpisodesConfig().CountCrossPromotionShifts(), UnsetCrossPromotion),
      trophyManager(std::make_shared<MorTrophyManager>()),
      dailyChallengesManager(std::make_shared<MorDailyChallengesManager>())
{
    SetLuaClass("MorPlayer");
    const EpisodesConfig& config = GetEpisodesConfig();
    for (const EpisodeInfo& episode : config.GetEpisodes())
    {
        shiftStatistics.emplace_back(episode.shifts.size());
        storySeen.emplace_back(config.GetRegularShiftCount(episode.number));
    }
}

MorPlayer::~MorPlayer()
{
    RemoveTasks();
}

void MorPlayer::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<MorPlayer, Player>(state, "MorPlayer")
        .Getter("gameStats", [](MorPlayer& self) { return &self.gameStatistics; })
        .Getter("shiftStats", &DescribeCurrentShift)
        .Getter("trophyManager", &MorPlayer::GetTrophyManager)
        .Getter("dailyChallengesManager", &MorPlayer::GetDailyChallengesManager)
        .Getter("money", [](MorPlayer& self) { return self.GetMoney(); })
        .Getter("shopEpisode", [](MorPlayer& self) { return self.shopEpisode; })
        .Setter("foundMouse", [](MorPlayer& self, const QV::LuaVar&) { self.SetFoundMouse(); })
        .Setter("setLastMapSpot", &MorPlayer::lastMapSpot);
}

void MorPlayer::SetCurrent(bool current)
{
    Player::SetCurrent(current);
    RemoveTasks();
    if (QV::TaskManager* tasks = QV::GetServices().taskManager; tasks && current)
    {
        tasks->AddTask(trophyManager);
        tasks->AddTask(dailyChallengesManager);
    }
}

void MorPlayer::RemoveTasks()
{
    for (QV::iTask* task : std::initializer_list<QV::iTask*>{trophyManager.get(), dailyChallengesManager.get()})
    {
        if (QV::TaskManager* tasks = task->GetTaskManager())
            tasks->RemoveTask(task);
    }
}

void MorPlayer::ResetProgress()
{
    Player::ResetProgress();
    UnlockShift(1, 1);
    SetCurrentLevel(1, 1, 1);
}

int MorPlayer::GetMoney(const utf8string& currency) const
{
    const auto found = money.find(currency);
    return found == money.end() ? 0 : found->second;
}

void MorPlayer::AddMoney(const utf8string& currency, int amount)
{
    money[currency] = QV::Truncate(static_cast<double>(GetMoney(currency)) + amount);
}

void MorPlayer::SpendMoney(const utf8string& currency, int amount)
{
    money[currency] = QV::Truncate(static_cast<double>(GetMoney(currency)) - amount);
}

ShiftStatistics* MorPlayer::FindShiftStatistics(int episode, int shift)
{
    return FindEntry(shiftStatistics, episode, shift);
}

ShiftStatistics& MorPlayer::GetShiftStatistics(int episode, int shift)
{
    ShiftStatistics* record = FindShiftStatistics(episode, shift);
    return record ? *record : dummyShiftStatistics;
}

ShiftStatistics* MorPlayer::GetShiftStats()
{
    return FindShiftStatistics(GetEpisode(), GetShift());
}

int MorPlayer::CountMouseFoundShifts() const
{
    int count = 0;
    for (const auto& episode : shiftStatistics)
        count += static_cast<int>(std::ranges::count_if(episode, &ShiftStatistics::foundMouse));
    return count;
}

int MorPlayer::CountPerfectRegularShifts()
{
    const EpisodesConfig& config = GetEpisodesConfig();
    int count = 0;
    for (int episode = 1; episode <= config.GetEpisodeCount(); ++episode)
    {
        for (int n = 1; n <= config.GetRegularShiftCount(episode); ++n)
        {
            const ShiftStatistics& record = GetShiftStatistics(episode, config.GetRegularShiftIndex(episode, n));
            count += record.completionLevel >= ShiftStatistics::AllStars;
        }
    }
    return count;
}

bool MorPlayer::IsGamePerfect()
{
    for (const EpisodeInfo& episode : GetEpisodesConfig().GetEpisodes())
    {
        for (const ShiftInfo& shift : episode.shifts)
        {
            if (shift.IsChallenge() && !shift.IsDaily() &&
                GetShiftStatistics(episode.number, shift.number).challengeStars != ShiftStatistics::AllStars)
                return false;
        }
    }
    return CountPerfectRegularShifts() == GetEpisodesConfig().CountRegularShifts();
}

void MorPlayer::CheckAllChallengesCompleted()
{
    if (allChallengesCompleted)
        return;
    for (const EpisodeInfo& episode : GetEpisodesConfig().GetEpisodes())
    {
        for (const ShiftInfo& shift : episode.shifts)
        {
            if (shift.IsChallenge() && !GetShiftStatistics(episode.number, shift.number).challengeRewarded)
                return;
        }
    }
    allChallengesCompleted = true;
    SavePlayers();
}

void MorPlayer::RecomputeUnlockedShift()
{
    const auto isFinished = [this](const ShiftCursor& at) {
        const ShiftStatistics* record = FindShiftStatistics(at.episode, at.shift);
        return record && record->timesFinished > 0;
    };

    // The second shift of the game is taken to be a challenge; the map, too, reads shift 3 as "first day done".
    ShiftCursor shift{1, 1};
    ShiftCursor next{1, 3};
    while (isFinished(shift))
    {
        if (!isFinished(next) || !shift.Advance() || !next.Advance())
        {
            SetFrontier(next.episode, next.shift);
            return;
        }
    }
    SetFrontier(shift.episode, shift.shift);
}

void MorPlayer::SelectShiftAfterLastPlayed()
{
    for (const EpisodeInfo& episode : GetEpisodesConfig().GetEpisodes())
    {
        for (const ShiftInfo& shift : episode.shifts)
        {
            const bool later =
                std::pair(episode.number, shift.number) > std::pair(lastPlayed.episode, lastPlayed.shift);
            if (lastPlayed.won && later && !shift.IsDaily() && &shift != &episode.shifts.back())
            {
                SetCurrentLevel(episode.number, shift.number, 1);
                return;
            }
        }
    }
    SetCurrentLevel(lastPlayed.episode, lastPlayed.shift, 1);
}

bool MorPlayer::IsStorySeen(int episode, int regularShift, bool first) const
{
    const StoryFlags* flags = FindEntry(storySeen, episode, regularShift);
    return !flags || (*flags)[first ? 0 : 1];
}

void MorPlayer::SetStorySeen(int episode, int regularShift, bool first, bool seen)
{
    if (StoryFlags* flags = FindEntry(storySeen, episode, regularShift))
        (*flags)[first ? 0 : 1] = seen;
}

int MorPlayer::GetMetadifficultyLevel()
{
    const EpisodesConfig& config = GetEpisodesConfig();
    const int lastEpisode = config.GetEpisodeCount();
    if (!IsShiftCompleted(lastEpisode, config.GetRegularShiftIndex(lastEpisode, FinalRegularShift)) || !IsGamePerfect())
        return metadifficultyLevel;

    const double increase = QV::GetLuaGlobal("metadifficultyIncWhenGameFinished").ToInt();
    return std::min(QV::Truncate(metadifficultyLevel + increase), QV::GetLuaGlobal("metadifficultyMaxLevel").ToInt());
}

void MorPlayer::ChangeMetadifficultyLevel(int delta)
{
    const int level = QV::Truncate(static_cast<double>(metadifficultyLevel) + delta);
    const int highest = QV::GetLuaGlobal("metadifficultyMaxLevel").ToInt();
    const int lowest = QV::GetLuaGlobal("metadifficultyMinLevel").ToInt();
    metadifficultyLevel = level > highest ? highest : std::max(level, lowest);
    SavePlayers();
}

void MorPlayer::ProcessFoundMouse()
{
    if (!std::exchange(foundMouse, false))
        return;
    if (ShiftStatistics* record = GetShiftStats(); record && !std::exchange(record->foundMouse, true))
        trophyManager->CheckTrophyGoalReached(MorTrophyManager::MouseTrophy);
    SetNeverShowHint("mouse");
}

bool MorPlayer::IsHeroNotified(const utf8string& heroId) const
{
    return std::ranges::count(notifiedHeroes, heroId) > 0;
}

void MorPlayer::SetHeroNotified(const utf8string& heroId, bool notified)
{
    if (notified)
        AddUniqueText(notifiedHeroes, heroId);
    else
        std::erase(notifiedHeroes, heroId);
}

int MorPlayer::CountAwardedTrophies()
{
    const int total = std::max(GetEpisodesConfig().GetEpisodeCount(), MorTrophyManager::GetTotalTrophyCount());
    int count = 0;
    for (int index = 0; index < total; ++index)
        count += GetUpgradeStatus(Trophy::IdOf(index)) == UpgradeOwned;
    return count;
}

int MorPlayer::CountNewMetagameObjects()
{
    int count = 0;
    for (const auto& [key, object] : LoadMetagameObjects())
    {
        const int episode = object.Get("visibleAfterRoom", 1);
        const int shift = GetEpisodesConfig().GetRegularShiftIndex(episode, object.Get("visibleAfterDay", 1));
        count += !object.Get("isFree", false) && IsShiftCompleted(episode, shift) &&
                 GetUpgradeStatus("SEEN_" + key.ToString()) < 1;
    }
    return count;
}

bool MorPlayer::HasShownBoughtEffect(const utf8string& group) const
{
    return std::ranges::count(shownBoughtEffects, group) > 0;
}

void MorPlayer::AddShownBoughtEffect(const utf8string& group)
{
    AddUniqueText(shownBoughtEffects, group);
}

int MorPlayer::GetCrossPromotionValue(int ordinal) const
{
    return ordinal >= 0 && ordinal < std::ssize(crossPromotion) ? crossPromotion[ordinal] : UnsetCrossPromotion;
}

void MorPlayer::SetCrossPromotionValue(int ordinal, int value)
{
    if (ordinal >= 0 && ordinal < std::ssize(crossPromotion))
        crossPromotion[ordinal] = value;
}

MorPlayer* GetCurrentMorPlayer()
{
    return dynamic_cast<MorPlayer*>(GetCurrentPlayer());
}

void StartNewProfile(const QV::utf8string& name)
{
    QV::PlayerManager* players = QV::GetServices().playerManager;
    if (!players)
        return;

    const auto player = std::make_shared<MorPlayer>(name);
    players->AddPlayer(player);
    players->SetCurrentPlayer(player);
    player->ResetProgress();
    players->InitGameVersion();
    players->Save();
}

void SavePlayers()
{
    if (QV::PlayerManager* manager = QV::GetServices().playerManager)
        manager->Save();
}
