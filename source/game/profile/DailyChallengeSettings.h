#pragma once

#include "engine/core/text/utf8string.h"

#include <vector>

namespace QV
{
class LuaState;
}

/// A shift that data names as a condition. With both numbers at 0 or less it names none.
struct ShiftCondition
{
    bool IsSet() const { return episode > 0 || shift > 0; }

    int episode = 0;
    int shift = 0;
};

struct DailyChallengeEntry
{
    QV::utf8string chId;
    /// The daily shift that is played.
    int episodeId = 0;
    int shiftId = 0;
    ShiftCondition availableWhenComplete;
    ShiftCondition unavailableWhenComplete;
    QV::utf8string chImageId;
    QV::utf8string locationImageId;
    QV::utf8string descriptionTextId;
};

/// A guest who takes the hero's place in a daily challenge.
struct DailyHeroEntry
{
    bool CanPlay(const QV::utf8string& chId) const;

    QV::utf8string heroId;
    ShiftCondition availableWhenComplete;
    QV::utf8string baseAnimation;
    QV::utf8string sectionAnimation;
    QV::utf8string heroImageId;
    std::vector<QV::utf8string> unavailableForChallenges;
};

/// What "script/DailyChallenges.lua" sets. A missing number is 0.
struct DailyChallengeSettings
{
    /// Runs the script, and leaves none of its globals behind.
    static DailyChallengeSettings Load(QV::LuaState& state);

    /// A challenge ends at the local time timeForNewHour:timeForNewMinute, and not after availabilityTime seconds.
    bool forceHour = true;
    bool startOnlyWithDialog = false;
    int availabilityTime = 0;
    int timeForNewHour = 0;
    int timeForNewMinute = 0;

    // A desktop sends no notifications, so these are only kept.
    int localNotificationScheduleDays = 0;
    QV::utf8string localNotificationGenericTextId;
    QV::utf8string localNotificationSuccessTextId;
    QV::utf8string localNotificationFailTextId;

    std::vector<DailyChallengeEntry> challenges;
    std::vector<DailyHeroEntry> heroes;
};
