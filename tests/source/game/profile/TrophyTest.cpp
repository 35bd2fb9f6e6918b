#include "engine/core/Services.h"
#include "engine/ui/Label.h"
#include "source/cm/level/NodeSearch.h"
#include "source/game/profile/CSteamAchievements.h"
#include "source/game/profile/MorTrophyManager.h"
#include "tests/source/game/profile/ProfileTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

class FakeSteam : public QV::Steam
{
public:
    FakeSteam() { Replace(this); }
    ~FakeSteam() override { Replace(nullptr); }

    bool IsAvailable() const override { return true; }
    bool IsLoggedOn() const override { return true; }
    std::uint64_t GetAppID() const override { return 42; }
    bool RequestCurrentStats() override { return requested = true; }
    const char* GetAchievementDisplayAttribute(const char*, const char* key) override
    {
        return key == std::string("name") ? longName.c_str() : nullptr;
    }
    bool SetAchievement(const char* apiName) override
    {
        unstored.push_back(apiName);
        return true;
    }
    bool StoreStats() override
    {
        stored = unstored;
        return true;
    }
    void RunCallbacks() override
    {
        if (requested)
            GetStatsListener()->OnUserStatsReceived(answeredGame, true);
    }

    std::uint64_t answeredGame = 7;
    std::vector<std::string> stored;

private:
    const std::string longName = std::string(500, 'x');
    std::vector<std::string> unstored;
    bool requested = false;
};

class TrophyTest : public ProfileTest
{
protected:
    static MorTrophyManager& Trophies() { return *Profile().GetTrophyManager(); }

    /// The texts of all popups, or of those that can be read now.
    static std::vector<std::string> PopupTexts(bool onlyShown = true)
    {
        std::vector<std::string> texts;
        for (const auto& label : CollectDescendants<QV::Label>(QV::GetServices().gameTree, true))
        {
            if (!onlyShown || (label->GetAlpha() == 1 && label->GetScreenY() > 0))
                texts.push_back(label->GetText().str());
        }
        return texts;
    }
};

TEST_F(TrophyTest, EachRuleCountsItsOwnProgress)
{
    content.Write("script/scenes/MetagameScene.lua", R"(metagameObjects = {
        rug = {products = {{productName = "red"}, {productName = "blue"}}},
        bed = {visibleAfterRoom = 2, visibleAfterDay = 2, products = {{productName = "oak"}}},
        wall = {isFree = true, products = {{productName = "white"}}}})");
    Start();
    Run(R"(
        shopDesc = {room1 = {{upgradeGroup = "sofa"}, {upgradeGroup = "lamp"}}, room2 = {{upgradeGroup = "oven"}}}
        productGroups = {{ice = {{}, {}, {}}}, {tea = {{}}}}
        trophy_detail = {[5] = {goal = 9, getProgress = function() return 3 end}, [13] = {goalDesktop = 20}}
    )");
    MorPlayer& player = Profile();
    Win(1, 1, 3);
    Win(1, 2, 3);
    Win(1, 3, 2);
    Win(1, 4, 3);
    Win(2, 2);
    player.GetShiftStatistics(1, 3).challengeCompleted = true;
    player.IncrementCompletedDailyChallenges();
    player.RaiseProductGroupState(1, "ice", 2, 1);
    for (const char* upgrade : {"lamp", "DIAMOND_red", "DIAMOND_white"})
        player.BuyUpgrade(upgrade);
    for (int visit = 0; visit < 2; ++visit)
    {
        Run("player.foundMouse = true");
        player.ProcessFoundMouse();
    }

    const struct
    {
        int index, progress, goal;
    } cases[] = {{0, 1, 1},   {1, 1, 1},  {2, 4, 4},  {3, 2, 3},  {4, 0, 0},  {5, 0, 0},
                 {6, 0, 0},   {7, 0, 0},  {8, 1, 1},  {9, 1, 3},  {10, 1, 4}, {11, 1, 5},
                 {12, 1, 20}, {13, 2, 5}, {14, 1, 2}, {15, 1, 3}, {16, 0, 0}};
    Trophies().CheckAllTrophies();
    for (const auto& [index, progress, goal] : cases)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(Trophies().GetProgress(index), progress);
        EXPECT_EQ(Trophies().GetGoal(index), goal);
        if (const auto trophy = Trophies().GetTrophy(index))
        {
            EXPECT_EQ(trophy->IsEarned(), progress >= goal);
        }
    }
    EXPECT_EQ(player.CountNewMetagameObjects(), 1);
}

TEST_F(TrophyTest, PopupsComeOnceAndInTurnAndLeaveNothingBehind)
{
    AddImage("hint_trophy_popup:ui", {246, 235});
    Start();
    Run(R"(
        trophy_detail = {[13] = {goalDesktop = 5000}}
        texts = {TROPHY1_TITLE = "Not yet", TROPHY1_TITLE_ACHIEVED = "First", TROPHY1_DESCRIPTION = "Done",
            TROPHY13b_TITLE = "Daily", TROPHY13b_DESCRIPTION = "%p of %g",
            PRODUCT_UNLOCKED = "New\nproduct", ["PRODUCT_room1_ice-b"] = "Lemon"}
        for _, index in ipairs{0, 0, 12, -1, 16} do player.trophyManager:awardTrophy(index, true) end
        player.trophyManager:awardTrophy(1)
    )");
    Trophies().ShowProductUnlockedPopup("ice", 2, QV::GetServices().gameTree);
    EXPECT_EQ(Profile().CountAwardedTrophies(), 3);

    game.RunFor(2000);
    EXPECT_THAT(PopupTexts(), ElementsAre("First", "Done"));
    game.RunFor(4000);
    EXPECT_THAT(PopupTexts(), ElementsAre("Daily", "0 of 5,000"));
    game.RunFor(5000);
    EXPECT_THAT(PopupTexts(), ElementsAre("New product", "Lemon"));
    game.RunFor(4000);
    EXPECT_THAT(PopupTexts(false), IsEmpty());

    Restart();
    Trophies().AwardTrophy(0, true);
    EXPECT_THAT(PopupTexts(false), IsEmpty());
}

TEST_F(TrophyTest, SteamGetsTheAwardsOnceItsStatisticsHaveArrived)
{
    FakeSteam steam;
    Start();
    Run("useSteam = true");
    game.Step();
    Trophies().AwardTrophy(0, false);

    steam.answeredGame = steam.GetAppID();
    game.Step();
    for (const int index : {0, 4, 4})
        Trophies().AwardTrophy(index, false);
    Run("useSteam = 1");
    Trophies().AwardTrophy(5, false);

    EXPECT_THAT(steam.stored, ElementsAre("STEAM_TROPHY5"));
    EXPECT_EQ(CSteamAchievements::Get()->GetRecords()[0].name.size(), 127u);
    EXPECT_EQ(Profile().CountAwardedTrophies(), 3);
}

} // namespace
