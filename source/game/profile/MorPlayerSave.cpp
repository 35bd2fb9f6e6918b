#include "source/cm/progress/EpisodesConfig.h"
#include "source/game/profile/MorDailyChallengesManager.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/profile/SavedLists.h"

using QV::LuaVar;

namespace
{

/// Calls load(item, saved[i]) for the items of the list, which keeps its size whatever was saved.
template <class List, class Load>
void LoadByPosition(List& list, const LuaVar& saved, const Load& load)
{
    int position = 1;
    for (auto& item : list)
        load(item, saved.GetAt(position++));
}

template <class T>
std::vector<T> ToVector(const std::set<T>& items)
{
    return {items.begin(), items.end()};
}

} // namespace

template <class Visit>
void MorPlayer::VisitSavedFields(const Visit& visit)
{
    visit("AllChallengesCompleted", allChallengesCompleted);
    visit("TutorialCompleted", tutorialCompleted);
    visit("shpTut", shopTutorialStage);
    visit("FirstTimeFacebookLogin", firstTimeFacebookLogin);
    visit("MetadifficultyLevel", metadifficultyLevel);
    visit("Metadifficulty3StarsStrike", metadifficultyStrike);
    visit("CompletedDailyChallenge", completedDailyChallenges);
    visit("PlayedChallengeFinishTime", playedChallengeFinishTime);

    visit("dcid", dailyChallenge.id);
    visit("dcpid", dailyChallenge.previousId);
    visit("dcheroid", dailyChallenge.heroId);
    visit("dcstart", dailyChallenge.start);
    visit("dcfinish", dailyChallenge.finish);

    visit("lslsepisodeid", lastPlayed.episode);
    visit("lslsshiftid", lastPlayed.shift);
    visit("lslssuccess", lastPlayed.won);

    visit("dfti", carried.dfti);
    visit("uchar", carried.uchar);
    visit("hssuic", carried.hssuic);
    visit("PostcardShareReward", carried.postcardShareReward);
    visit("MetagameShareReward", carried.metagameShareReward);
    visit("MinigameFound", carried.minigameFound);
    visit("totalNumberItemsBought", carried.totalNumberItemsBought);
}

void MorPlayer::Setup(const LuaVar& entry)
{
    Player::Setup(entry);
    VisitSavedFields([&entry](const char* key, auto& member) { entry.Read(key, member); });
    gameStatistics.Setup(entry);
    LoadLists(entry);
    LoadShiftTables(entry);
    RecomputeUnlockedShift();
}

void MorPlayer::LoadLists(const LuaVar& entry)
{
    for (const auto& [currency, amount] : entry.GetField("m"))
        money[currency.ToString()] = amount.ToInt();
    for (const auto& [key, episode] : entry.GetField("hseuic"))
    {
        if (GetEpisodesConfig().GetEpisode(episode.ToInt()))
            carried.flaggedEpisodes.insert(episode.ToInt());
    }
    for (const auto& [key, object] : entry.GetField("seenIntroductionObjects"))
        seenIntroductionObjects.insert(object.ToString());

    LoadUniqueTexts(entry.GetField("hsuas"), shownBoughtEffects);
    notifiedHeroes.clear();
    LoadUniqueTexts(entry.GetField("dcheroesnotified"), notifiedHeroes);
    LoadByPosition(crossPromotion, entry.GetField("crossPromotion"),
                   [](int& value, const LuaVar& saved) { saved.TryGet(value); });
}

void MorPlayer::LoadShiftTables(const LuaVar& entry)
{
    LoadByPosition(shiftStatistics, entry.GetField("sh"), [](auto& episode, const LuaVar& savedEpisode) {
        LoadByPosition(episode, savedEpisode,
                       [](ShiftStatistics& record, const LuaVar& saved) { record.Setup(saved); });
    });
    LoadByPosition(storySeen, entry.GetField("storySeen"), [](auto& episode, const LuaVar& savedEpisode) {
        LoadByPosition(episode, savedEpisode, [](StoryFlags& flags, const LuaVar& saved) {
            flags = {saved.GetAt(1).ToBool(), saved.GetAt(2).ToBool()};
        });
    });
}

void MorPlayer::Save(LuaVar& entry)
{
    Player::Save(entry);
    entry.SetField("class", "MorPlayer");
    VisitSavedFields([&entry](const char* key, const auto& member) { entry.SetField(key, member); });
    // Loading leaves it in the profile's table as "hsetea"; a script that wants it back copies it.
    entry.SetField("hsetea", GetLuaTable().GetField("hasSeenExtraTastyEnabledAnimation"));
    gameStatistics.Save(entry);
    SaveLists(entry);
    SaveShiftTables(entry);
}

void MorPlayer::SaveLists(const LuaVar& entry) const
{
    const LuaVar savedMoney = entry.NewTable();
    for (const auto& [currency, amount] : money)
        savedMoney.SetField(currency, amount);

    entry.SetField("m", savedMoney);
    entry.SetField("hseuic", ToVector(carried.flaggedEpisodes));
    entry.SetField("seenIntroductionObjects", ToVector(seenIntroductionObjects));
    entry.SetField("hsuas", shownBoughtEffects);
    entry.SetField("dcheroesnotified", notifiedHeroes);
    entry.SetField("crossPromotion", crossPromotion);
}

void MorPlayer::SaveShiftTables(const LuaVar& entry) const
{
    LuaVar savedStatistics = entry.NewTable();
    for (const auto& episode : shiftStatistics)
    {
        LuaVar savedEpisode = savedStatistics.AppendNewTable();
        for (const ShiftStatistics& record : episode)
            record.Save(savedEpisode.AppendNewTable());
    }
    entry.SetField("sh", savedStatistics);

    LuaVar savedStories = entry.NewTable();
    for (const auto& episode : storySeen)
    {
        LuaVar savedEpisode = savedStories.AppendNewTable();
        for (const StoryFlags& flags : episode)
        {
            LuaVar savedFlags = savedEpisode.AppendNewTable();
            for (const bool seen : flags)
                savedFlags.Append(seen);
        }
    }
    entry.SetField("storySeen", savedStories);
}

void MorPlayer::Merge(QV::AbstractPlayer& other)
{
    Player::Merge(other);
    auto* source = dynamic_cast<MorPlayer*>(&other);
    if (!source)
        return;

    for (const auto& [currency, amount] : source->money)
        money[currency] = std::max(money[currency], amount);
    gameStatistics.Merge(source->gameStatistics);
    for (const EpisodeInfo& episode : GetEpisodesConfig().GetEpisodes())
    {
        for (const ShiftInfo& shift : episode.shifts)
        {
            // A daily shift's record belongs to the challenge that runs in this copy.
            if (!shift.IsDaily())
                GetShiftStatistics(episode.number, shift.number)
                    .Merge(source->GetShiftStatistics(episode.number, shift.number));
        }
    }
    seenIntroductionObjects.insert(source->seenIntroductionObjects.begin(), source->seenIntroductionObjects.end());
    carried.totalNumberItemsBought = std::max(carried.totalNumberItemsBought, source->carried.totalNumberItemsBought);

    RecomputeUnlockedShift();
    if (MorPlayer* current = GetCurrentMorPlayer())
        current->dailyChallengesManager->Refresh();
}
