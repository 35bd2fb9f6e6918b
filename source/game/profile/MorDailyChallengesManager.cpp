#include "source/game/profile/MorDailyChallengesManager.h"

#include "engine/core/Numeric.h"
#include "engine/core/Rand.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/scene/GameNode.h"
#include "engine/script/LuaClass.h"
#include "source/game/profile/MorPlayer.h"

#include <algorithm>
#include <ctime>

using QV::DateTime;
using QV::TicksPerSecond;
using QV::utf8string;

namespace
{

constexpr const char* ClassName = "MorDailyChallengesManager";
constexpr DateTime TicksPerDay = 24 * 60 * 60 * TicksPerSecond;

/// Saturates: an int holds only 25 days of ms, and a player may stay away for longer.
int ToMs(DateTime ticks)
{
    return QV::Truncate(static_cast<double>(ticks / QV::TicksPerMillisecond));
}

/// The local time hour:minute on the calendar day of the moment.
DateTime AtLocalTime(DateTime moment, int hour, int minute)
{
    const std::time_t seconds = moment / TicksPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    local.tm_hour = hour % 24;
    local.tm_min = minute;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return std::mktime(&local) * TicksPerSecond;
}

int RandomBelow(std::ptrdiff_t count)
{
    return QV::GetRandom().NextInt(static_cast<int>(count));
}

bool IsCompleted(MorPlayer& player, const ShiftCondition& condition)
{
    return player.GetShiftStatistics(condition.episode, condition.shift).IsCompleted();
}

bool IsMet(MorPlayer& player, const ShiftCondition& condition)
{
    return !condition.IsSet() || IsCompleted(player, condition);
}

ShiftStatistics& GetRecord(MorPlayer& player, const DailyChallengeEntry& challenge)
{
    return player.GetShiftStatistics(challenge.episodeId, challenge.shiftId);
}

void ResetRecord(MorPlayer& player, const DailyChallengeEntry& challenge)
{
    ShiftStatistics& record = GetRecord(player, challenge);
    record.Reset();
    record.SetCompletionLevel(ShiftStatistics::Started);
}

} // namespace

MorDailyChallengesManager::MorDailyChallengesManager() : iTask(ClassName)
{
    SetLuaClass(ClassName);
}

void MorDailyChallengesManager::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<MorDailyChallengesManager>(state, ClassName);
}

void MorDailyChallengesManager::Start()
{
    availableChallenges.clear();
    availableHeroes.clear();
    if (QV::LuaState* state = QV::LuaState::GetCurrent())
        settings = DailyChallengeSettings::Load(*state);
    Refresh();
}

void MorDailyChallengesManager::Update(int /*ms*/)
{
    UpdateTimeLeft();
    RollChallenge();
}

void MorDailyChallengesManager::SetDialog(QV::GameNode* newDialog)
{
    dialog = newDialog;
    RollChallenge();
}

void MorDailyChallengesManager::Refresh()
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player)
        return;

    ReadProfile(*player);
    ListAvailable(*player);
    if (settings.forceHour)
        nextRefresh = GetCurrentChallenge() ? finish : FindRefreshNotBefore(QV::GetCurrentDateTime());

    if (IsCurrentChallengeValid())
        UpdateTimeLeft();
    else
        ClearChallenge();
}

void MorDailyChallengesManager::ReadProfile(const MorPlayer& player)
{
    const MorPlayer::DailyChallenge& saved = player.dailyChallenge;
    challengeId = saved.id;
    heroId = saved.heroId;
    if (!saved.start.empty())
        start = QV::ParseDateTime(saved.start);
    if (!saved.finish.empty())
        finish = QV::ParseDateTime(saved.finish);
}

void MorDailyChallengesManager::ListAvailable(MorPlayer& player)
{
    availableHeroes.clear();
    for (const DailyHeroEntry& hero : settings.heroes)
    {
        if (IsMet(player, hero.availableWhenComplete))
            availableHeroes.push_back(&hero);
    }

    availableChallenges.clear();
    for (const DailyChallengeEntry& challenge : settings.challenges)
    {
        if (IsMet(player, challenge.availableWhenComplete) && !IsChallengeRetired(challenge.chId) &&
            !ListHeroesFor(challenge.chId).empty())
            availableChallenges.push_back(&challenge);
    }
}

std::vector<const DailyHeroEntry*> MorDailyChallengesManager::ListHeroesFor(const utf8string& chId) const
{
    std::vector<const DailyHeroEntry*> heroes = availableHeroes;
    std::erase_if(heroes, [&chId](const DailyHeroEntry* hero) { return !hero->CanPlay(chId); });
    return heroes;
}

bool MorDailyChallengesManager::IsCurrentChallengeValid() const
{
    // A challenge that retires while it runs may be played to the end of its window.
    return (challengeId.empty() || IsChallengeAvailable(challengeId) || IsChallengeRetired(challengeId)) &&
           (heroId.empty() || IsHeroAvailable(heroId));
}

void MorDailyChallengesManager::UpdateTimeLeft()
{
    const DateTime end = settings.forceHour ? finish : start + settings.availabilityTime * TicksPerSecond;
    timeLeftMs = challengeId.empty() ? 0 : ToMs(end - QV::GetCurrentDateTime());
}

void MorDailyChallengesManager::RollChallenge()
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player || timeLeftMs > 0)
        return;

    const DailyChallengeEntry* challenge = PickChallenge(player->dailyChallenge.previousId);
    const DailyHeroEntry* hero = challenge ? PickHero(*challenge) : nullptr;
    if (!challengeId.empty() || (settings.forceHour && QV::GetCurrentDateTime() >= nextRefresh))
        ClearChallenge();
    if (hero && (!settings.startOnlyWithDialog || !dialog.IsExpired()))
        StartChallenge(*player, *challenge, *hero);
}

const DailyChallengeEntry* MorDailyChallengesManager::PickChallenge(const utf8string& previousId) const
{
    const std::ptrdiff_t count = std::ssize(availableChallenges);
    if (count == 0)
        return nullptr;
    std::ptrdiff_t index = RandomBelow(count);
    if (count > 1 && availableChallenges[index]->chId == previousId)
        index = (index + 1 + RandomBelow(count - 1)) % count;
    return availableChallenges[index]->chId.empty() ? nullptr : availableChallenges[index];
}

const DailyHeroEntry* MorDailyChallengesManager::PickHero(const DailyChallengeEntry& challenge) const
{
    const std::vector<const DailyHeroEntry*> heroes = ListHeroesFor(challenge.chId);
    const DailyHeroEntry* hero = heroes.empty() ? nullptr : heroes[RandomBelow(std::ssize(heroes))];
    return hero && !hero->heroId.empty() ? hero : nullptr;
}

void MorDailyChallengesManager::StartChallenge(MorPlayer& player, const DailyChallengeEntry& challenge,
                                               const DailyHeroEntry& hero)
{
    const DateTime now = QV::GetCurrentDateTime();
    const DateTime end =
        settings.forceHour ? FindRefreshNotBefore(now + 1) : now + settings.availabilityTime * TicksPerSecond;
    player.dailyChallenge = {.id = challenge.chId,
                             .previousId = challenge.chId,
                             .heroId = hero.heroId,
                             .start = QV::FormatDateTime(now),
                             .finish = QV::FormatDateTime(end)};
    ResetRecord(player, challenge);
    Refresh();
}

void MorDailyChallengesManager::ClearChallenge()
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player)
        return;

    if (const DailyChallengeEntry* challenge = GetCurrentChallenge())
        ResetRecord(*player, *challenge);
    player->dailyChallenge.id.Clear();
    player->dailyChallenge.heroId.Clear();
    player->dailyChallenge.finish.Clear();
    Refresh();
    QV::SendAppMessage(QV::Message(MESSAGE_DAILY_CHALLENGE_CLEARED));
}

DateTime MorDailyChallengesManager::FindRefreshNotBefore(DateTime moment) const
{
    // Other days' refreshes lie whole days from today's, so the one across a change of the clocks is an hour off.
    const DateTime today = AtLocalTime(moment, settings.timeForNewHour, settings.timeForNewMinute);
    const DateTime wait = (today - moment) % TicksPerDay;
    return moment + (wait < 0 ? wait + TicksPerDay : wait);
}

int MorDailyChallengesManager::GetChallengeDuration() const
{
    if (settings.forceHour)
        return ToMs(TicksPerDay);
    return ToMs(GetCurrentChallenge() ? finish - start : settings.availabilityTime * TicksPerSecond);
}

int MorDailyChallengesManager::GetTimeLeft() const
{
    if (GetCurrentChallenge())
        return timeLeftMs;
    return settings.forceHour ? ToMs(nextRefresh - QV::GetCurrentDateTime()) : GetChallengeDuration();
}

const DailyChallengeEntry* MorDailyChallengesManager::FindChallenge(const utf8string& chId) const
{
    const auto found = std::ranges::find(settings.challenges, chId, &DailyChallengeEntry::chId);
    return chId.empty() || found == settings.challenges.end() ? nullptr : &*found;
}

const DailyHeroEntry* MorDailyChallengesManager::FindHero(const utf8string& id) const
{
    const auto found = std::ranges::find(settings.heroes, id, &DailyHeroEntry::heroId);
    return id.empty() || found == settings.heroes.end() ? nullptr : &*found;
}

bool MorDailyChallengesManager::IsChallengeAvailable(const utf8string& chId) const
{
    return std::ranges::count(availableChallenges, chId, &DailyChallengeEntry::chId) > 0;
}

bool MorDailyChallengesManager::IsHeroAvailable(const utf8string& id) const
{
    return std::ranges::count(availableHeroes, id, &DailyHeroEntry::heroId) > 0;
}

bool MorDailyChallengesManager::IsChallengeRetired(const utf8string& chId) const
{
    MorPlayer* player = GetCurrentMorPlayer();
    const DailyChallengeEntry* challenge = FindChallenge(chId);
    return player && challenge && challenge->unavailableWhenComplete.IsSet() &&
           IsCompleted(*player, challenge->unavailableWhenComplete);
}

std::vector<DailyChallengeEntry> MorDailyChallengesManager::GetUnstartedChallenges() const
{
    MorPlayer* player = GetCurrentMorPlayer();
    std::vector<DailyChallengeEntry> unstarted;
    for (const DailyChallengeEntry* challenge : availableChallenges)
    {
        if (player && GetRecord(*player, *challenge).completionLevel < ShiftStatistics::Started)
            unstarted.push_back(*challenge);
    }
    return unstarted;
}

void MorDailyChallengesManager::MarkChallengeShiftSeen(const utf8string& chId)
{
    MorPlayer* player = GetCurrentMorPlayer();
    for (const DailyChallengeEntry& challenge : settings.challenges)
    {
        if (player && challenge.chId == chId)
            GetRecord(*player, challenge).RaiseCompletionLevel(ShiftStatistics::Started);
    }
}

std::vector<utf8string> MorDailyChallengesManager::GetUnnotifiedHeroes() const
{
    const MorPlayer* player = GetCurrentMorPlayer();
    std::vector<utf8string> ids;
    for (const DailyHeroEntry* hero : availableHeroes)
    {
        if (player && !player->IsHeroNotified(hero->heroId))
            ids.push_back(hero->heroId);
    }
    return ids;
}

void MorDailyChallengesManager::MarkHeroNotified(const utf8string& id)
{
    if (MorPlayer* player = GetCurrentMorPlayer(); player && FindHero(id))
        player->SetHeroNotified(id, true);
}
