// The frontier and the current level.

#include "engine/io/FileSystem.h"
#include "engine/script/LuaState.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/progress/Player.h"

#include <algorithm>

using namespace QV;

namespace
{

constexpr const char* LevelFolder = "script/levels/";
constexpr const char* MetagameScript = "script/scenes/MetagameScene.lua";
constexpr int NoShift = -1;

/// Unlike std::clamp it accepts a last number of 0, which an empty episode model gives.
int ClampNumber(int number, int last)
{
    return number <= 1 ? 1 : std::min(number, last);
}

bool IsStoryLevel(const LuaVar& shiftEntry, int level)
{
    return shiftEntry.GetAt(level).Get("story", false);
}

/// The first level from `wanted` on that is no story, else the last such before it, else `wanted`.
int SkipStoryLevels(const LuaVar& shiftEntry, int wanted)
{
    int chosen = wanted;
    for (int level = 1; level <= shiftEntry.Length(); ++level)
    {
        if (IsStoryLevel(shiftEntry, level))
            continue;
        chosen = level;
        if (level >= wanted)
            break;
    }
    return chosen;
}

} // namespace

bool Player::IsShiftCompleted(int episode, int shift) const
{
    return std::pair(episode, shift) < std::pair(unlockedEpisode, unlockedShift);
}

bool Player::IsShiftUnlocked(int episode, int shift) const
{
    return std::pair(episode, shift) <= std::pair(unlockedEpisode, unlockedShift);
}

void Player::SetFrontier(int episode, int shift)
{
    unlockedEpisode = episode;
    unlockedShift = shift;
}

bool Player::AdvanceFrontier(int episode, int shift)
{
    if (IsShiftUnlocked(episode, shift))
        return false;
    SetFrontier(episode, shift);
    return true;
}

bool Player::UnlockShift(int episode, int shift)
{
    const EpisodesConfig& config = GetEpisodesConfig();
    episode = std::max(episode, 1);
    if (episode <= config.GetEpisodeCount())
    {
        shift = ClampNumber(shift, config.GetShiftCount(episode) + 1);
    }
    else
    {
        episode = config.GetEpisodeCount();
        shift = config.GetShiftCount(episode);
    }

    while (config.IsChallengeShift(episode, shift))
    {
        if (++shift > config.GetShiftCount(episode))
        {
            ++episode;
            shift = 1;
        }
    }

    const bool moved = AdvanceFrontier(episode, shift);
    OnUnlockShift();
    return moved;
}

bool Player::CompleteShift(int episode, int shift)
{
    const EpisodesConfig& config = GetEpisodesConfig();
    if (config.IsDailyShift(episode, shift))
        return false;

    episode = ClampNumber(episode, config.GetEpisodeCount());
    shift = ClampNumber(shift, config.GetShiftCount(episode));
    // Daily shifts stand at the end of their episode and need not be played.
    const bool endsEpisode = shift == config.CountNonDailyShifts(episode);
    return endsEpisode ? UnlockShift(episode + 1, 1) : UnlockShift(episode, shift + 1);
}

bool Player::IsMetagameUnlocked() const
{
    if (LuaState* state = LuaState::GetCurrent())
        state->RunFile(MetagameScript);
    const LuaVar scene = GetLuaGlobal("scenes").GetField("metagame");
    return IsShiftCompleted(scene.Get("showAfterEpisode", 1), scene.Get("showAfterShift", 1));
}

int Player::GetLevelIndex() const
{
    return shiftId != NoShift ? shiftId : std::min(GetEpisodesConfig().GetShiftCount(episodeId), unlockedShift - 1);
}

utf8string Player::GetRoom() const
{
    return GetEpisodeRoom(ClampToEpisodeCount(episodeId));
}

void Player::SetCurrentLevel(int episode, int shift, int level)
{
    if (episode < 1 || level < 1)
        return;

    const EpisodesConfig& config = GetEpisodesConfig();
    const int lastEpisode = config.GetEpisodeCount();
    std::tie(episode, shift) =
        std::min(std::pair(episode, shift), std::pair(lastEpisode, config.GetShiftCount(lastEpisode)));

    const bool isCurrent = episode == episodeId && shift == shiftId && level == levelId && !levelFile.empty();
    if (isCurrent || !GetEpisodeLevels(episode).IsTable())
        return;
    episodeId = episode;

    const LuaVar shiftEntry = GetShiftEntry(episode, shift);
    if (!shiftEntry.IsTable())
        return;
    shiftId = shift;
    levelId = skipAllStory ? SkipStoryLevels(shiftEntry, level) : level;

    levelFile.Clear();
    animationsFile.Clear();
    if (utf8string fileName; shiftEntry.GetAt(levelId).ReadAt(1, fileName))
        SetLevelFile(LevelFolder + fileName);
}

void Player::AdvanceToNextLevel()
{
    if (HasNextLevel(episodeId, shiftId, levelId))
        SetCurrentLevel(episodeId, shiftId, levelId + 1);
    else if (HasNextShift(episodeId, shiftId))
        SetCurrentLevel(episodeId, shiftId + 1, 1);
    else if (HasNextEpisode(episodeId))
        SetCurrentLevel(episodeId + 1, 1, 1);
}

void Player::SetLevelFile(const utf8string& path)
{
    levelFile = path;
    animationsFile = RemoveExtension(levelFile) + "_animations.lua";
    animationsFile.Replace("/levels/", "/animations/");
}

LuaVar Player::GetEpisodeLevels(int episode)
{
    return GetLuaGlobal("episodeLevels").GetAt(episode);
}

LuaVar Player::GetShiftEntry(int episode, int shift)
{
    return GetEpisodeLevels(episode).GetField("shifts").GetAt(shift);
}

utf8string Player::GetEpisodeRoom(int episode)
{
    return GetEpisodeLevels(episode).GetField("room").ToString();
}

bool Player::HasNextLevel(int episode, int shift, int level) const
{
    const LuaVar shiftEntry = GetShiftEntry(episode, shift);
    if (!skipAllStory)
        return shiftEntry.GetAt(level + 1).IsTable();

    for (int next = level + 1; shiftEntry.IsTable() && next <= shiftEntry.Length(); ++next)
    {
        if (!IsStoryLevel(shiftEntry, next))
            return true;
    }
    return false;
}

bool Player::HasNextShift(int episode, int shift)
{
    return GetShiftEntry(episode, shift + 1).GetAt(1).IsTable();
}

bool Player::HasNextEpisode(int episode)
{
    return GetShiftEntry(episode + 1, 1).GetAt(1).IsTable();
}
