// The profile's entry in the players file. Its keys are fixed for good.

#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/progress/Player.h"

#include <algorithm>

using namespace QV;

namespace
{

using TextSet = std::set<utf8string>;
using Counters = std::map<utf8string, int>;
using Upgrades = std::map<utf8string, Player::Upgrade>;
using Gifts = std::vector<std::vector<Player::Gift>>;

/// Product choices belong to the copy in which they were made.
constexpr const char* UnmergedUpgradePrefix = "choices_";

// Each Load adds to what is there, and passes over what has the wrong type.

void Load(const LuaVar& saved, int& number)
{
    saved.TryGet(number);
}

void Load(const LuaVar& saved, bool& flag)
{
    saved.TryGet(flag);
}

void Load(const LuaVar& saved, TextSet& texts)
{
    for (const auto& [key, text] : saved)
        texts.insert(text.ToString());
}

void Load(const LuaVar& saved, Counters& counters)
{
    for (const auto& [key, count] : saved)
        counters[key.ToString()] = count.ToInt();
}

void Load(const LuaVar& saved, std::vector<Counters>& byEpisode)
{
    for (int episode = 1; episode <= std::ssize(byEpisode); ++episode)
        Load(saved.GetAt(episode), byEpisode[episode - 1]);
}

void Load(const LuaVar& saved, Upgrades& upgrades)
{
    for (const auto& [name, entry] : saved)
    {
        Player::Upgrade& upgrade = upgrades[name.ToString()];
        entry.Read("s", upgrade.selection);
        entry.Read("ae", upgrade.bought);
        Load(entry.GetField("status"), upgrade.status);
    }
}

void Load(const LuaVar& saved, Gifts& gifts)
{
    for (const auto& [groupKey, savedGroup] : saved.InIndexOrder())
    {
        auto& group = gifts.emplace_back();
        for (const auto& [key, gift] : savedGroup.InIndexOrder())
            group.push_back({gift.GetField("t").ToString(), gift.GetField("v").ToString()});
    }
}

void Store(LuaTableRef slot, std::integral auto value)
{
    slot = value;
}

void Store(LuaTableRef slot, const TextSet& texts)
{
    slot = std::vector<utf8string>(texts.begin(), texts.end());
}

void Store(LuaTableRef slot, const Counters& counters)
{
    const LuaVar table = slot.AssignNewTable();
    for (const auto& [key, count] : counters)
        table[key] = count;
}

void Store(LuaTableRef slot, const std::vector<Counters>& byEpisode)
{
    const LuaVar table = slot.AssignNewTable();
    for (int episode = 1; episode <= std::ssize(byEpisode); ++episode)
        Store(table[episode], byEpisode[episode - 1]);
}

void Store(LuaTableRef slot, const Upgrades& upgrades)
{
    const LuaVar table = slot.AssignNewTable();
    for (const auto& [name, upgrade] : upgrades)
    {
        const LuaVar entry = table[name].AssignNewTable();
        entry["s"] = upgrade.selection;
        entry["ae"] = upgrade.bought;
        Store(entry["status"], upgrade.status);
    }
}

void Store(LuaTableRef slot, const Gifts& gifts)
{
    LuaVar table = slot.AssignNewTable();
    for (const auto& group : gifts)
    {
        LuaVar savedGroup = table.AppendNewTable();
        for (const Player::Gift& gift : group)
        {
            const LuaVar entry = savedGroup.AppendNewTable();
            entry["t"] = gift.type;
            entry["v"] = gift.value;
        }
    }
}

void TakeLarger(std::vector<Counters>& own, const std::vector<Counters>& other)
{
    for (std::size_t index = 0; index < std::min(own.size(), other.size()); ++index)
    {
        for (const auto& [key, count] : other[index])
            own[index][key] = std::max(own[index][key], count);
    }
}

} // namespace

template <class Visit>
void Player::VisitSavedFields(const Visit& visit)
{
    visit("neverShowHints", neverShowHints);
    visit("seenAnimations", seenAnimations);
    visit("upgrades", upgrades);
    visit("_unlockedEpisode", unlockedEpisode);
    visit("_unlockedShift", unlockedShift);
    visit("ssue", ssue);
    visit("_episodeId", episodeId);
    visit("_shiftId", shiftId);
    visit("_skip", skipAllStory);
    visit("_showHints", showHints);
    visit("_losingStreak", losingStreak);
    visit("_winningStreak", winningStreak);
    visit("giftsBought", giftsBought);
    visit("pru", productCounts);
    visit("pcs", productGroupStates);
}

void Player::Setup(const LuaVar& entry)
{
    AbstractPlayer::Setup(entry);
    VisitSavedFields([&entry](const char* key, auto& member) { Load(entry.GetField(key), member); });

    const EpisodesConfig& config = GetEpisodesConfig();
    episodeId = std::max(1, std::min(episodeId, config.GetEpisodeCount()));
    shiftId = std::max(1, std::min(shiftId, config.GetShiftCount(episodeId)));
    // A level file left from an earlier Setup would pass for that of the numbers just read.
    levelFile.Clear();
    SetCurrentLevel(episodeId, shiftId, 1);
}

void Player::Save(LuaVar& entry)
{
    AbstractPlayer::Save(entry);
    entry["class"] = "Player";
    VisitSavedFields([&entry](const char* key, const auto& member) { Store(entry[key], member); });
}

void Player::Merge(AbstractPlayer& otherProfile)
{
    AbstractPlayer::Merge(otherProfile);
    const auto* other = dynamic_cast<const Player*>(&otherProfile);
    if (!other)
        return;

    AdvanceFrontier(other->unlockedEpisode, other->unlockedShift);
    seenAnimations.insert(other->seenAnimations.begin(), other->seenAnimations.end());
    neverShowHints.insert(other->neverShowHints.begin(), other->neverShowHints.end());
    MergeUpgrades(*other);
    TakeLarger(productCounts, other->productCounts);
    TakeLarger(productGroupStates, other->productGroupStates);
}

void Player::MergeUpgrades(const Player& other)
{
    for (const auto& [upgradeName, theirs] : other.upgrades)
    {
        if (upgradeName.StartsWith(UnmergedUpgradePrefix))
            continue;
        Upgrade& own = upgrades[upgradeName];
        if (!own.selection.empty() && theirs.selection.empty())
            continue;

        own.selection = theirs.selection;
        own.bought = theirs.bought;
        for (const auto& [selection, status] : theirs.status)
        {
            int& ownStatus = own.status[selection];
            if (status >= UpgradeOwned)
                ownStatus = std::max(ownStatus, UpgradeOwned);
        }
    }
}
