#include "source/game/profile/TrophyRules.h"

#include "source/cm/progress/EpisodesConfig.h"
#include "source/game/profile/MetagameObjects.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/profile/MorTrophyManager.h"

namespace
{

template <int Shift>
Tally ReachShiftOfFirstEpisode(MorPlayer& player)
{
    return {1, player.IsShiftUnlocked(1, Shift) ? 1 : 0};
}

template <int Episode>
Tally FinishEpisode(MorPlayer& player)
{
    const EpisodesConfig& config = GetEpisodesConfig();
    int shifts = 0;
    if (Episode < player.GetUnlockedEpisode())
        shifts = config.GetShiftCount(Episode);
    else if (Episode == player.GetUnlockedEpisode())
        shifts = player.GetUnlockedShift();

    if (shifts > 0 && !player.GetShiftStatistics(Episode, shifts).IsCompleted())
        --shifts;
    return {config.CountNonDailyShifts(Episode), shifts};
}

Tally CompleteChallengesOfRegularShifts(MorPlayer& player)
{
    Tally tally;
    for (const EpisodeInfo& episode : GetEpisodesConfig().GetEpisodes())
    {
        for (const ShiftInfo& shift : episode.shifts)
        {
            if (shift.IsRegular() && shift.hasChallenge)
                tally.Count(player.GetShiftStatistics(episode.number, shift.number).challengeCompleted);
        }
    }
    return tally;
}

Tally BuyEverything(MorPlayer& player)
{
    Tally tally;
    for (const auto& [room, items] : QV::GetLuaGlobal("shopDesc"))
    {
        for (const auto& [key, item] : items)
            tally.Count(player.HasUpgrade(item.GetField("upgradeGroup").ToString()));
    }
    return tally;
}

Tally UnlockAllProducts(MorPlayer& player)
{
    Tally tally;
    for (const auto& [episode, groups] : QV::GetLuaGlobal("productGroups"))
    {
        for (const auto& [group, steps] : groups)
        {
            tally.goal += steps.Length();
            for (const auto& [step, description] : steps)
                tally.progress += player.GetProductGroupState(episode.ToInt(), group.ToString(), step.ToInt()) > 0;
        }
        // Takes off the first step of each group that is listed by position; groups that have names count in full.
        tally.goal -= groups.Length();
        tally.progress -= groups.Length();
    }
    return tally;
}

Tally FindAllMice(MorPlayer& player)
{
    return {GetEpisodesConfig().CountRegularShifts(), player.CountMouseFoundShifts()};
}

Tally CompleteDailyChallenges(MorPlayer& player)
{
    const QV::LuaVar detail = QV::GetLuaGlobal("trophy_detail").GetAt(MorTrophyManager::DailyChallengeTrophy + 1);
    return {detail.GetField("goalDesktop").ToInt(), player.GetCompletedDailyChallenges()};
}

Tally AllStarsOnRegularShifts(MorPlayer& player)
{
    return {GetEpisodesConfig().CountRegularShifts(), player.CountPerfectRegularShifts()};
}

Tally AllStarsOnChallengeShifts(MorPlayer& player)
{
    Tally tally;
    for (const EpisodeInfo& episode : GetEpisodesConfig().GetEpisodes())
    {
        for (const ShiftInfo& shift : episode.shifts)
        {
            const ShiftStatistics& record = player.GetShiftStatistics(episode.number, shift.number);
            if (shift.IsChallenge() && !shift.IsDaily())
                tally.Count(record.completionLevel >= ShiftStatistics::AllStars);
        }
    }
    return tally;
}

Tally BuyAllDecorations(MorPlayer& player)
{
    Tally tally;
    for (const auto& [name, object] : LoadMetagameObjects())
    {
        if (object.Get("isFree", false))
            continue;
        for (const auto& [key, product] : object.GetField("products"))
        {
            const QV::utf8string upgrade = "DIAMOND_" + product.GetField("productName").ToString();
            tally.Count(player.GetUpgradeStatus(upgrade) >= Player::UpgradeOwned);
        }
    }
    return tally;
}

/// By trophy index.
constexpr Tally (*Rules[])(MorPlayer&) = {
    ReachShiftOfFirstEpisode<2>,
    ReachShiftOfFirstEpisode<8>,
    FinishEpisode<1>,
    FinishEpisode<2>,
    FinishEpisode<3>,
    FinishEpisode<4>,
    FinishEpisode<5>,
    FinishEpisode<6>,
    CompleteChallengesOfRegularShifts,
    BuyEverything,
    UnlockAllProducts,
    FindAllMice,
    CompleteDailyChallenges,
    AllStarsOnRegularShifts,
    AllStarsOnChallengeShifts,
    BuyAllDecorations,
};

} // namespace

Tally MeasureTrophy(MorPlayer& player, int index)
{
    return index >= 0 && index < std::ssize(Rules) ? Rules[index](player) : Tally{};
}
