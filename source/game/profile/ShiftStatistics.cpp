#include "source/game/profile/ShiftStatistics.h"

#include "engine/script/LuaVar.h"

#include <algorithm>

namespace
{

template <class Record, class Visit>
void VisitSavedFields(Record& record, const Visit& visit)
{
    visit("fms", record.foundMouse);
    visit("hcc", record.challengeRewarded);
    visit("ccs", record.challengeStars);
    visit("hhs", record.bestScore);
    visit("ntsf", record.timesFinished);
    visit("cplv", record.completionLevel);
    visit("hssa", record.starsShown);
    visit("sua", record.unlockShown);
    visit("hce", record.challengeCompleted);
}

} // namespace

void ShiftStatistics::Save(const QV::LuaVar& table) const
{
    VisitSavedFields(*this, [&table](const char* key, auto value) { table.SetField(key, value); });
}

void ShiftStatistics::Setup(const QV::LuaVar& table)
{
    VisitSavedFields(*this, [&table](const char* key, auto& member) { table.Read(key, member); });

    // These two are also taken from a text.
    if (const QV::LuaVar value = table.GetField("ccs"))
        challengeStars = value.ToInt();
    if (const QV::LuaVar value = table.GetField("cplv"))
        completionLevel = value.ToInt();
}

void ShiftStatistics::Merge(const ShiftStatistics& other)
{
    foundMouse |= other.foundMouse;
    challengeRewarded |= other.challengeRewarded;
    challengeCompleted |= other.challengeCompleted;
    SetBestScore(other.bestScore);
    RaiseCompletionLevel(other.completionLevel);
    timesFinished = std::max(timesFinished, other.timesFinished);
    starsShown = other.starsShown;
    unlockShown = other.unlockShown;
}

void ShiftStatistics::Reset()
{
    *this = {.bestScore = 0, .unlockShown = true};
}

bool ShiftStatistics::SetBestScore(int score)
{
    if (score <= bestScore)
        return false;
    bestScore = score;
    return true;
}

void ShiftStatistics::RaiseCompletionLevel(int level)
{
    completionLevel = std::max(completionLevel, level);
}
