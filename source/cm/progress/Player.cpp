#include "source/cm/progress/Player.h"

#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/script/LuaClass.h"
#include "source/cm/progress/EpisodesConfig.h"

#include <algorithm>

using namespace QV;

namespace
{

void RaiseTo(int& value, int floor)
{
    value = std::max(value, floor);
}

/// "group-a" for the first step.
utf8string GetStepKey(const utf8string& group, int step)
{
    return group + "-" + utf8string::FromCodePoint(U'a' - 1 + static_cast<char32_t>(step));
}

int* FindCounter(std::vector<std::map<utf8string, int>>& byEpisode, int episode, const utf8string& key)
{
    return episode >= 1 && episode <= std::ssize(byEpisode) ? &byEpisode[episode - 1][key] : nullptr;
}

} // namespace

Player::Player(const utf8string& name)
    : AbstractPlayer(name), productCounts(GetEpisodesConfig().GetEpisodeCount()),
      productGroupStates(productCounts.size())
{
    SetLuaClass("Player");
}

void Player::RegisterLuaClass(LuaState* state)
{
    LuaClass<Player, AbstractPlayer>(state, "Player")
        .Getter("unlockedEpisode", &Player::unlockedEpisode)
        .Getter("unlockedShift", &Player::unlockedShift)
        .Getter("episode", &Player::episodeId)
        .Getter("shift", &Player::shiftId)
        .Getter("level", &Player::levelId)
        .Getter("room", &Player::GetRoom)
        .Getter("skipAllStory", &Player::skipAllStory)
        .Method("setNeverShowHint", &Player::SetNeverShowHint)
        .Method("removeNeverShowHint", &Player::RemoveNeverShowHint)
        .Method("hasUpgrade", &Player::HasUpgrade)
        .Method("getUpgradeSelection", &Player::GetUpgradeSelection);
}

void Player::ResetProgress()
{
    showHints = true;
    neverShowHints.clear();
    SetFrontier(1, 1);
    ssue = 1;
    losingStreak = 0;
    winningStreak = 0;
}

void Player::BuyUpgrade(const utf8string& upgradeName)
{
    SetUpgradeSelection(upgradeName, PlainSelection, true);
}

bool Player::HasUpgrade(const utf8string& upgradeName)
{
    return GetUpgrade(upgradeName).GetStatus(PlainSelection) >= UpgradeOwned;
}

int Player::GetUpgradeStatus(const utf8string& upgradeName)
{
    const Upgrade& upgrade = GetUpgrade(upgradeName);
    return upgrade.GetStatus(upgrade.selection);
}

void Player::SetUpgradeStatus(const utf8string& upgradeName, int value)
{
    Upgrade& upgrade = GetUpgrade(upgradeName);
    upgrade.status[upgrade.selection] = value;
}

utf8string Player::GetUpgradeSelection(const utf8string& upgradeName)
{
    return GetUpgrade(upgradeName).selection;
}

void Player::SetUpgradeSelection(const utf8string& upgradeName, const utf8string& selection, bool bought)
{
    Upgrade& upgrade = GetUpgrade(upgradeName);
    RaiseTo(upgrade.status[selection], UpgradeOwned);
    upgrade.selection = selection;
    upgrade.bought = bought;
}

void Player::MarkUpgradeShown(const utf8string& upgradeName)
{
    Upgrade& upgrade = GetUpgrade(upgradeName);
    RaiseTo(upgrade.status[upgrade.selection], UpgradeShown);
}

int Player::Upgrade::GetStatus(const utf8string& ofSelection) const
{
    const auto entry = status.find(ofSelection);
    return entry != status.end() ? entry->second : 0;
}

int Player::GetProductCount(int episode, const utf8string& key)
{
    const int* count = FindCounter(productCounts, episode, key);
    return count ? *count : 0;
}

void Player::AddProductCount(int episode, const utf8string& key, int amount)
{
    if (int* count = FindCounter(productCounts, episode, key))
        *count = Truncate(static_cast<double>(*count) + amount);
}

int Player::GetProductGroupState(int episode, const utf8string& group, int step)
{
    const int* state = FindCounter(productGroupStates, episode, GetStepKey(group, step));
    return state ? *state : 0;
}

bool Player::RaiseProductGroupState(int episode, const utf8string& group, int step, int value)
{
    int* state = FindCounter(productGroupStates, episode, GetStepKey(group, step));
    if (!state || *state >= value)
        return false;
    *state = value;
    return true;
}

Player* GetCurrentPlayer()
{
    const PlayerManager* manager = GetServices().playerManager;
    return manager ? dynamic_cast<Player*>(manager->GetCurrentPlayer().get()) : nullptr;
}
