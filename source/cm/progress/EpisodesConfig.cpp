#include "source/cm/progress/EpisodesConfig.h"

#include "engine/framework/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/script/LuaClass.h"

#include <algorithm>

using namespace QV;

namespace
{

LevelInfo ReadLevel(const LuaVar& entry)
{
    LevelInfo level;
    entry.ReadAt(1, level.fileName);
    entry.Read("story", level.story);
    entry.Read("activationShift", level.activationShift);
    return level;
}

bool ListsShift(const LuaVar& list, int shift)
{
    for (const auto& [key, value] : list)
    {
        if (value.ToInt() == shift)
            return true;
    }
    return false;
}

/// Only the first level decides whether a shift uses up a running number.
bool TakesRunningNumber(const ShiftInfo& shift, const LuaVar& shiftEntry)
{
    const LevelInfo* first = shift.GetLevel(1);
    return first && shiftEntry.GetAt(1).CountPairs() > 0 && !first->IsChallenge() && !first->IsDaily();
}

EpisodeInfo ReadEpisode(const LuaVar& entry, int number, int& runningNumber)
{
    EpisodeInfo episode;
    episode.number = number;
    entry.Read("room", episode.room);

    const LuaVar challenges = GetLuaGlobal("challenges").GetAt(number);
    for (const auto& [key, shiftEntry] : entry.GetField("shifts"))
    {
        ShiftInfo& shift = episode.shifts.emplace_back();
        shift.number = static_cast<int>(episode.shifts.size());
        shift.runningNumber = runningNumber;
        shift.moment = ListsShift(entry.GetField("moments"), shift.number);
        shift.notification = ListsShift(entry.GetField("notifications"), shift.number);
        shift.crossPromotion = ListsShift(entry.GetField("crossPromotion"), shift.number);
        shift.hasChallenge = challenges.GetAt(shift.number).GetField("class").ToBool();
        for (const auto& [levelKey, levelEntry] : shiftEntry)
            shift.levels.push_back(ReadLevel(levelEntry));
        if (TakesRunningNumber(shift, shiftEntry))
            ++runningNumber;
    }
    return episode;
}

template <class Test>
int CountShifts(const EpisodeInfo* episode, Test test)
{
    return episode ? static_cast<int>(std::ranges::count_if(episode->shifts, test)) : 0;
}

template <class Test>
int CountShifts(const std::vector<EpisodeInfo>& episodes, Test test)
{
    int count = 0;
    for (const EpisodeInfo& episode : episodes)
        count += CountShifts(&episode, test);
    return count;
}

} // namespace

void EpisodesConfig::RegisterLuaClass(LuaState* state)
{
    LuaClass<EpisodesConfig, AbstractEpisodesConfig>(state, "EpisodesConfig");
}

void EpisodesConfig::Setup(const LuaVar& globals)
{
    int number = 1;
    int runningNumber = 1;
    for (const auto& [key, entry] : globals.GetField("episodeLevels"))
        episodes.push_back(ReadEpisode(entry, number++, runningNumber));
}

const EpisodeInfo* EpisodesConfig::GetEpisode(int episode) const
{
    return episode >= 1 && episode <= GetEpisodeCount() ? &episodes[episode - 1] : nullptr;
}

const ShiftInfo* EpisodesConfig::GetShift(int episode, int shift) const
{
    const EpisodeInfo* info = GetEpisode(episode);
    return info ? info->GetShift(shift) : nullptr;
}

int EpisodesConfig::GetShiftCount(int episode) const
{
    const EpisodeInfo* info = GetEpisode(episode);
    return info ? static_cast<int>(info->shifts.size()) : 0;
}

int EpisodesConfig::GetRegularShiftCount(int episode) const
{
    return CountShifts(GetEpisode(episode), &ShiftInfo::IsRegular);
}

int EpisodesConfig::CountNonDailyShifts(int episode) const
{
    return GetShiftCount(episode) - CountShifts(GetEpisode(episode), &ShiftInfo::IsDaily);
}

int EpisodesConfig::CountChallengeShiftsUpTo(int episode, int shift) const
{
    return CountShifts(GetEpisode(episode),
                       [shift](const ShiftInfo& info) { return info.number <= shift && info.IsChallenge(); });
}

int EpisodesConfig::CountNotificationShifts() const
{
    return CountShifts(episodes, &ShiftInfo::notification);
}

int EpisodesConfig::CountCrossPromotionShifts() const
{
    return CountShifts(episodes, &ShiftInfo::crossPromotion);
}

int EpisodesConfig::CountChallengeShifts() const
{
    return CountShifts(episodes, [](const ShiftInfo& info) { return info.IsChallenge() && !info.IsDaily(); });
}

int EpisodesConfig::CountRegularShifts() const
{
    return CountShifts(episodes, &ShiftInfo::IsRegular);
}

int EpisodesConfig::GetRegularShiftIndex(int episode, int n) const
{
    int counted = 0;
    for (int shift = 1; shift <= GetShiftCount(episode); ++shift)
    {
        if (!IsChallengeShift(episode, shift) && ++counted == n)
            return shift;
    }
    return 0;
}

int EpisodesConfig::GetShiftNumber(int episode, int shift) const
{
    const ShiftInfo* info = GetShift(episode, shift);
    return info && !info->levels.empty() ? info->runningNumber : 0;
}

int EpisodesConfig::GetShiftNumberInEpisode(int episode, int shift) const
{
    const int first = GetShiftNumber(episode, 1);
    return first == 0 ? 0 : GetShiftNumber(episode, shift) - first + 1;
}

int EpisodesConfig::GetCrossPromotionOrdinal(int episode, int shift) const
{
    if (!IsCrossPromotionShift(episode, shift))
        return -1;

    int ordinal = CountShifts(GetEpisode(episode),
                              [shift](const ShiftInfo& info) { return info.number < shift && info.crossPromotion; });
    for (int earlier = 1; earlier < episode; ++earlier)
        ordinal += CountShifts(GetEpisode(earlier), &ShiftInfo::crossPromotion);
    return ordinal;
}

bool EpisodesConfig::AdvanceShift(int& episode, int& shift) const
{
    // True when that leaves the game.
    const auto wrapToNextEpisode = [&] {
        if (shift <= GetShiftCount(episode))
            return false;
        const bool atEnd = episode >= GetEpisodeCount();
        episode = atEnd ? GetEpisodeCount() : episode + 1;
        shift = atEnd ? GetShiftCount(episode) : 1;
        return atEnd;
    };

    ++shift;
    while (IsChallengeShift(episode, shift))
    {
        ++shift;
        if (wrapToNextEpisode())
            return true;
    }
    return wrapToNextEpisode();
}

bool EpisodesConfig::IsChallengeShift(int episode, int shift) const
{
    const ShiftInfo* info = GetShift(episode, shift);
    return info && info->IsChallenge();
}

bool EpisodesConfig::IsDailyShift(int episode, int shift) const
{
    const ShiftInfo* info = GetShift(episode, shift);
    return info && info->IsDaily();
}

bool EpisodesConfig::HasChallenge(int episode, int shift) const
{
    const ShiftInfo* info = GetShift(episode, shift);
    return info && info->hasChallenge;
}

bool EpisodesConfig::IsCrossPromotionShift(int episode, int shift) const
{
    const ShiftInfo* info = GetShift(episode, shift);
    return info && info->crossPromotion;
}

int EpisodesConfig::GetStoryLevelIndex(int episode, int shift) const
{
    const ShiftInfo* info = GetShift(episode, shift);
    if (!info)
        return 0;
    for (int level = static_cast<int>(info->levels.size()); level >= 1; --level)
    {
        if (info->GetLevel(level)->story)
            return level;
    }
    return -1;
}

int EpisodesConfig::GetActivationShift(int episode, int shift, int level) const
{
    const ShiftInfo* info = GetShift(episode, shift);
    if (!info)
        return 0;
    const LevelInfo* levelInfo = info->GetLevel(level);
    return levelInfo && levelInfo->activationShift > 0 ? levelInfo->activationShift : -1;
}

int EpisodesConfig::GetLevelRoom(int episode, int shift, int level, const utf8string& fileName) const
{
    const utf8string marker = "room";
    const utf8string stem = GetFileNameOnlyWithoutExtension(fileName);
    const int position = stem.Find(marker);
    if (GetActivationShift(episode, shift, level) <= 0 || position == utf8string::NotFound)
        return -1;

    const char32_t digit = stem.CharAt(position + marker.Length());
    return digit >= '0' && digit <= '9' ? static_cast<int>(digit - '0') : 0;
}

const EpisodesConfig& GetEpisodesConfig()
{
    // It has no Lua table, so it may outlive every Lua state.
    static const EpisodesConfig empty;
    const Application* application = GetApplication();
    const auto* config = application ? dynamic_cast<EpisodesConfig*>(application->GetEpisodesConfig().get()) : nullptr;
    return config ? *config : empty;
}

int ClampToEpisodeCount(int episode)
{
    return std::min(episode, GetEpisodesConfig().GetEpisodeCount());
}
