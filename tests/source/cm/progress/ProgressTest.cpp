#include "engine/script/LuaState.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/progress/ProductGroups.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

using Shift = std::pair<int, int>;

Shift FrontierOf(const Player& player)
{
    return {player.GetUnlockedEpisode(), player.GetUnlockedShift()};
}

class ProgressTest : public LevelTest
{
protected:
    void SetUp() override
    {
        AddScript(R"(
            episodeLevels = {
                {room = "room1", notifications = {1, 3}, crossPromotion = {1, 3}, shifts = {
                    {{"intro.lua", story = true}, {"e1/s1.lua"}, {"story_room7.lua", story = true, activationShift = 2},
                     {"bonus.lua"}},
                    {{"challenge1.lua"}},
                    {{"s3.lua"}},
                    {{"daily_challenge.lua"}}}},
                {room = "room2", crossPromotion = {2}, shifts = {
                    {{"Challenge2.lua"}}, {{"s2.lua"}}, {{"s3.lua"}}, {{"Daily.lua"}}}},
            }
            challenges = {{[3] = {class = "AnyChallenge"}}}
            productGroups = {{soups = {{goal = 5}, {goal = 10}, {}, {goal = 20}}}}
        )");
        Start();
    }

    std::shared_ptr<Player> Load(const std::string& entry)
    {
        const auto player = std::make_shared<Player>();
        player->Setup(Eval(entry));
        return player;
    }
};

TEST_F(ProgressTest, EpisodeModelCountsAndNumbersShiftsByKind)
{
    const EpisodesConfig& config = GetEpisodesConfig();

    EXPECT_EQ(config.GetShiftCount(1), 4);
    EXPECT_EQ(config.GetRegularShiftCount(2), 2);
    EXPECT_EQ(config.CountNonDailyShifts(1), 3);
    EXPECT_EQ(config.CountChallengeShiftsUpTo(1, 3), 1);
    EXPECT_EQ(config.CountChallengeShiftsUpTo(1, 4), 2);
    EXPECT_EQ(config.CountChallengeShifts(), 2);
    EXPECT_EQ(config.CountRegularShifts(), 4);
    EXPECT_EQ(config.CountNotificationShifts(), 2);
    EXPECT_EQ(config.GetRegularShiftIndex(2, 3), 4) << "a daily shift counts";
    EXPECT_EQ(config.GetRegularShiftIndex(1, 3), 0) << "unless it is also a challenge";

    std::vector<int> numbers;
    for (const EpisodeInfo& episode : config.GetEpisodes())
    {
        for (const ShiftInfo& shift : episode.shifts)
            numbers.push_back(config.GetShiftNumber(episode.number, shift.number));
    }
    EXPECT_THAT(numbers, testing::ElementsAre(1, 2, 2, 3, 3, 3, 4, 5));
    EXPECT_EQ(config.GetShiftNumberInEpisode(2, 3), 2);

    EXPECT_TRUE(config.HasChallenge(1, 3));
    EXPECT_FALSE(config.HasChallenge(1, 2));
    EXPECT_EQ(config.GetCrossPromotionOrdinal(2, 2), 2);
    EXPECT_EQ(config.GetCrossPromotionOrdinal(2, 1), -1);
    EXPECT_EQ(config.GetStoryLevelIndex(1, 1), 3);
    EXPECT_EQ(config.GetStoryLevelIndex(1, 2), -1);
    EXPECT_EQ(config.GetLevelRoom(1, 1, 3, "room9/story_room7.lua"), 7);
    EXPECT_EQ(config.GetLevelRoom(1, 1, 1, "story_room7.lua"), -1);
}

TEST_F(ProgressTest, BrokenEpisodeEntriesKeepTheirNumbersAndAnswerNeutrally)
{
    EpisodesConfig config;
    config.Setup(Eval("{episodeLevels = {{}, 7, {moments = {1}, shifts = {{}, 'x', {5}, {{'a.lua'}}}}}}"));

    EXPECT_EQ(config.GetEpisodeCount(), 3);
    EXPECT_EQ(config.GetShiftCount(3), 4);
    EXPECT_EQ(config.GetShiftNumber(3, 4), 1);
    for (const auto& [episode, shift] : {Shift{0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, -1}, {3, 5}, {4, 1}})
    {
        EXPECT_EQ(config.GetShiftNumber(episode, shift), 0);
        EXPECT_FALSE(config.IsChallengeShift(episode, shift));
        EXPECT_EQ(config.GetLevelRoom(episode, shift, 1, "room1"), -1);
    }
}

TEST_F(ProgressTest, AdvanceShiftStepsOverChallenges)
{
    const struct
    {
        Shift from, to;
        bool atEnd;
    } cases[] = {{{1, 1}, {1, 3}, false}, {{1, 3}, {2, 2}, false}, {{1, 4}, {2, 1}, false}, {{2, 4}, {2, 4}, true}};

    for (auto [shift, to, atEnd] : cases)
    {
        EXPECT_EQ(GetEpisodesConfig().AdvanceShift(shift.first, shift.second), atEnd);
        EXPECT_EQ(shift, to);
    }
}

TEST_F(ProgressTest, CompletingShiftsMovesTheFrontierForwardOnly)
{
    const struct
    {
        Shift completed, frontier;
        bool moved;
    } steps[] = {{{1, 4}, {1, 1}, false}, {{1, 1}, {1, 3}, true},  {{1, 2}, {1, 3}, false},
                 {{1, 3}, {2, 2}, true},  {{1, 1}, {2, 2}, false}, {{2, 3}, {2, 4}, true}};
    Player player;

    for (const auto& [completed, frontier, moved] : steps)
    {
        EXPECT_EQ(player.CompleteShift(completed.first, completed.second), moved);
        EXPECT_EQ(FrontierOf(player), frontier);
        EXPECT_TRUE(player.IsShiftUnlocked(frontier.first, frontier.second));
        EXPECT_FALSE(player.IsShiftCompleted(frontier.first, frontier.second));
    }
}

TEST_F(ProgressTest, AdvancingPlaysEveryLevelOrSkipsTheStories)
{
    const auto play = [](bool skipStories) {
        Player player;
        player.skipAllStory = skipStories;
        player.SetCurrentLevel(1, 1, 1);
        std::string played;
        for (int step = 0; step < 8; ++step, player.AdvanceToNextLevel())
            played += std::to_string(player.GetEpisode() * 100 + player.GetShift() * 10 + player.GetLevel()) + " ";
        return played;
    };

    EXPECT_EQ(play(false), "111 112 113 114 121 131 141 211 ");
    EXPECT_EQ(play(true), "112 114 121 131 141 211 221 231 ");
}

TEST_F(ProgressTest, CurrentLevelGivesItsFilesAndIsClampedToTheGame)
{
    Player& player = *GetCurrentPlayer();
    player.SetCurrentLevel(1, 1, 2);
    EXPECT_EQ(player.GetLevelFile(), "script/levels/e1/s1.lua");
    EXPECT_EQ(player.GetAnimationsFile(), "script/animations/e1/s1_animations.lua");

    player.SetCurrentLevel(9, 1, 1);
    player.AdvanceToNextLevel();
    EXPECT_EQ(Text("player.room .. player.episode .. player.shift .. player.level"), "room2241");

    player.SetCurrentLevel(1, 9, 1);
    EXPECT_EQ(Shift(player.GetEpisode(), player.GetShift()), Shift(1, 4)) << "only the episode changes";
}

TEST_F(ProgressTest, ProfileSurvivesARestart)
{
    {
        Player& player = *GetCurrentPlayer();
        player.UnlockShift(2, 3);
        player.SetCurrentLevel(2, 2, 1);
        player.BuyUpgrade("oven");
        player.SetUpgradeSelection("floor", "b", false);
        player.MarkUpgradeShown("floor");
        player.AddProductCount(2, "#soup", 7);
        player.RaiseProductGroupState(1, "soups", 2, 3);
        player.SetNeverShowHint("mouse");
        player.seenAnimations = {"intro"};
        player.giftsBought = {{{"hat", "red"}}, {}};
        player.skipAllStory = true;
        player.showHints = false;
        player.losingStreak = 2;
        player.winningStreak = 5;
    }
    Start();

    Player& player = *GetCurrentPlayer();
    EXPECT_EQ(FrontierOf(player), Shift(2, 3));
    EXPECT_EQ(player.GetLevelFile(), "script/levels/s2.lua");
    EXPECT_TRUE(IsTrue("player:hasUpgrade('oven') and player:getUpgradeSelection('floor') == 'b'"));
    EXPECT_TRUE(player.GetUpgrade("oven").bought);
    EXPECT_EQ(player.GetUpgradeStatus("floor"), Player::UpgradeShown);
    EXPECT_EQ(player.GetProductCount(2, "#soup"), 7);
    EXPECT_FALSE(player.RaiseProductGroupState(1, "soups", 2, 3));
    EXPECT_TRUE(player.IsNeverShowHint("mouse") && player.seenAnimations.contains("intro"));
    EXPECT_TRUE(player.skipAllStory && !player.showHints);
    EXPECT_EQ(player.losingStreak * 10 + player.winningStreak, 25);

    LuaVar saved = NewLuaTable();
    player.Save(saved);
    GetLuaGlobals()["saved"] = saved;
    EXPECT_TRUE(
        IsTrue("saved.pcs[1]['soups-b'] == 3 and #saved.giftsBought == 2 and saved.giftsBought[1][1].v == 'red'"));
}

TEST_F(ProgressTest, DamagedProfileKeepsWhatIsSound)
{
    const auto player = Load(R"({_episodeId = 99, _shiftId = -4, _unlockedShift = "x", _unlockedEpisode = 2, _skip = 1,
        upgrades = {oven = 5, sink = {s = "upgrade", status = {upgrade = 2}}}, pru = {7, {a = 3}, {b = 1}},
        giftsBought = 3, neverShowHints = true})");

    EXPECT_EQ(Shift(player->GetEpisode(), player->GetShift()), Shift(2, 1));
    EXPECT_EQ(FrontierOf(*player), Shift(2, 1));
    EXPECT_FALSE(player->skipAllStory);
    EXPECT_TRUE(player->HasUpgrade("sink"));
    EXPECT_EQ(player->GetProductCount(2, "a"), 3);
    player->AddProductCount(3, "b", 1);
    EXPECT_EQ(player->GetProductCount(3, "b"), 0);
}

TEST_F(ProgressTest, MergeTakesTheFurtherProgress)
{
    const auto own = Load(R"({_unlockedEpisode = 1, _unlockedShift = 4, _losingStreak = 1, neverShowHints = {"a"},
        pru = {{x = 5, y = 1}}, upgrades = {kept = {s = "a"}, shown = {s = "a", status = {a = 3}}}})");
    const auto other = Load(R"({_unlockedEpisode = 2, _unlockedShift = 1, _losingStreak = 9, neverShowHints = {"b"},
        pru = {{x = 2, y = 4}}, upgrades = {kept = {}, shown = {s = "a", status = {a = 2}},
        oven = {s = "upgrade", status = {upgrade = 3}}, choices_soup = {s = "b"}}})");

    own->Merge(*other);
    own->Merge(*Load("{_unlockedShift = 3}"));

    EXPECT_EQ(FrontierOf(*own), Shift(2, 1));
    EXPECT_EQ(own->losingStreak, 1);
    EXPECT_THAT(own->neverShowHints, testing::ElementsAre("a", "b"));
    EXPECT_EQ(own->GetProductCount(1, "x") * 10 + own->GetProductCount(1, "y"), 54);
    EXPECT_EQ(own->GetUpgradeSelection("kept"), "a");
    EXPECT_EQ(own->GetUpgradeStatus("shown"), Player::UpgradeShown);
    EXPECT_EQ(own->GetUpgradeStatus("oven"), Player::UpgradeOwned);
    EXPECT_EQ(own->GetUpgradeSelection("choices_soup"), "");
}

TEST_F(ProgressTest, ProductGroupProgressCountsFromTheStepBefore)
{
    GetCurrentPlayer()->AddProductCount(1, "soups", 12);
    const struct
    {
        int step, goal, progress;
    } cases[] = {{0, 0, 0}, {1, 5, 12}, {2, 10, 7}, {3, 0, -3}, {4, 20, -3}};

    for (const auto& [step, goal, progress] : cases)
    {
        EXPECT_EQ(GetProductGroupStepGoal(1, "soups", step), goal) << step;
        EXPECT_EQ(GetProductGroupStepProgress(1, "soups", step), progress) << step;
    }
}

TEST_F(ProgressTest, MetagameOpensAfterTheShiftThatItsSceneNames)
{
    content.Write("script/scenes/MetagameScene.lua", "scenes.metagame = {showAfterShift = 3}");
    Player player;

    player.CompleteShift(1, 1);
    EXPECT_FALSE(player.IsMetagameUnlocked());
    player.CompleteShift(1, 3);
    EXPECT_TRUE(player.IsMetagameUnlocked());
}

} // namespace
