#include "source/game/profile/DailyChallengeSettings.h"

#include "engine/io/ContentScript.h"
#include "engine/script/LuaState.h"

#include <algorithm>

using QV::LuaVar;

namespace
{

constexpr const char* Globals[] = {
    "forceHour",
    "startOnlyWithDialog",
    "availabilityTime",
    "timeForNewHour",
    "timeForNewMinute",
    "localNotificationScheduleDays",
    "localNotificationGenericTextId",
    "localNotificationSuccessTextId",
    "localNotificationFailTextId",
    "dailychallenges",
    "heroes",
};

void ClearGlobals(const LuaVar& globals)
{
    for (const char* name : Globals)
        globals.SetField(name, nullptr);
}

ShiftCondition ReadCondition(const LuaVar& entry, const std::string& prefix)
{
    return {entry.Get(prefix + "EpisodeId", 0), entry.Get(prefix + "ShiftId", 0)};
}

DailyChallengeEntry ReadChallenge(const LuaVar& entry)
{
    return {.chId = entry.Get("chId", ""),
            .episodeId = entry.Get("episodeId", 0),
            .shiftId = entry.Get("shiftId", 0),
            .availableWhenComplete = ReadCondition(entry, "availableWhenComplete"),
            .unavailableWhenComplete = ReadCondition(entry, "unavailableWhenComplete"),
            .chImageId = entry.Get("chImageId", ""),
            .locationImageId = entry.Get("locationImageId", ""),
            .descriptionTextId = entry.Get("descriptionTextId", "")};
}

DailyHeroEntry ReadHero(const LuaVar& entry)
{
    DailyHeroEntry hero{.heroId = entry.Get("heroId", ""),
                        .availableWhenComplete = ReadCondition(entry, "availableWhenComplete"),
                        .baseAnimation = entry.Get("baseAnimation", ""),
                        .sectionAnimation = entry.Get("sectionAnimation", ""),
                        .heroImageId = entry.Get("heroImageId", ""),
                        .unavailableForChallenges = {}};
    for (const LuaVar& chId : entry.GetField("unavailableForChallenges").Items())
        hero.unavailableForChallenges.push_back(chId.ToString());
    return hero;
}

} // namespace

bool DailyHeroEntry::CanPlay(const QV::utf8string& chId) const
{
    return std::ranges::find(unavailableForChallenges, chId) == unavailableForChallenges.end();
}

DailyChallengeSettings DailyChallengeSettings::Load(QV::LuaState& state)
{
    const LuaVar globals = state.GetGlobals();
    ClearGlobals(globals);
    RunContentScript(state, "script/DailyChallenges.lua");

    DailyChallengeSettings settings;
    settings.forceHour = globals.GetField("forceHour").ToBool();
    settings.startOnlyWithDialog = globals.GetField("startOnlyWithDialog").ToBool();
    settings.availabilityTime = globals.GetField("availabilityTime").ToInt();
    settings.timeForNewHour = globals.GetField("timeForNewHour").ToInt();
    settings.timeForNewMinute = globals.GetField("timeForNewMinute").ToInt();
    settings.localNotificationScheduleDays = globals.GetField("localNotificationScheduleDays").ToInt();
    settings.localNotificationGenericTextId = globals.GetField("localNotificationGenericTextId").ToString();
    settings.localNotificationSuccessTextId = globals.GetField("localNotificationSuccessTextId").ToString();
    settings.localNotificationFailTextId = globals.GetField("localNotificationFailTextId").ToString();
    for (const auto& [key, entry] : globals.GetField("dailychallenges"))
        settings.challenges.push_back(ReadChallenge(entry));
    for (const auto& [key, entry] : globals.GetField("heroes"))
        settings.heroes.push_back(ReadHero(entry));

    ClearGlobals(globals);
    return settings;
}
