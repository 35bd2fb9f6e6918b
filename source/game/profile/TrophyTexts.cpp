#include "source/game/profile/TrophyTexts.h"

#include "engine/core/Services.h"
#include "engine/core/text/Format.h"
#include "engine/io/DataManager.h"
#include "source/game/profile/MorTrophyManager.h"

using namespace QV;

namespace
{

bool HasText(const utf8string& id)
{
    const DataManager* data = GetServices().dataManager;
    return data && data->HasText(id);
}

utf8string GetTextWithGoal(const utf8string& id, int goal)
{
    utf8string text = LookUpText(id);
    text.Replace("%g", FormatGroupedNumber(goal));
    return text;
}

} // namespace

utf8string GetTrophyTextId(int index, const char* kind)
{
    const char* variant = index == MorTrophyManager::DailyChallengeTrophy ? "b" : "";
    return Format("TROPHY%d%s_%s", index + 1, variant, kind);
}

utf8string PreferAchievedText(const utf8string& id)
{
    const utf8string achievedId = id + "_ACHIEVED";
    return HasText(achievedId) ? achievedId : id;
}

utf8string FormatTrophyText(const utf8string& id, const Tally& tally)
{
    utf8string text = GetTextWithGoal(id, tally.goal);
    text.Replace("%p", FormatGroupedNumber(tally.progress));
    return text;
}

TrophyTexts TrophyTexts::Default()
{
    return {LookUpText("TROPHY_HEADER_DEFAULT"), LookUpText("TROPHY_TEXT_DEFAULT"), {}};
}

TrophyTexts TrophyTexts::Of(int index, bool earned, const Tally& tally)
{
    // The room's titles name only the goal.
    const utf8string titleId = GetTrophyTextId(index, "TITLE");
    const utf8string counterId = GetTrophyTextId(index, "COUNTER");
    return {GetTextWithGoal(earned ? PreferAchievedText(titleId) : titleId, tally.goal),
            FormatTrophyText(GetTrophyTextId(index, earned ? "DESCRIPTION_ACHIEVED" : "DESCRIPTION"), tally),
            !earned && HasText(counterId) ? FormatTrophyText(counterId, tally) : utf8string()};
}
