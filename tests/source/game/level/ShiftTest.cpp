#include "tests/source/game/level/ShiftTest.h"

#include "engine/ui/controls/Button.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/challenges/ChallengeManager.h"
#include "source/game/level/EndLevelInfo.h"
#include "source/game/level/Introductions.h"

using enum LevelPhase;
using testing::ElementsAre;

namespace
{

TEST_F(ShiftTest, ADayPassesThroughItsPhasesAndCallsEachHookOnce)
{
    MorLevel& level = Load(R"(
        onLevelInitialized = note("initialized"), onLevelEnd = note("end"), onShowLevelDoneDialog = note("result"),
        createPostShiftAnimation = function(self) self:endStory(false, false) self:onShiftFinishEnd() end,
        eventDesc = {class = "Event", onShiftStart = note("start"), onShiftClose = note("close"),
            onShiftFinishStart = note("finish")})");
    Run(R"(function taskSystem:createAnimation(name)
               if name ~= "preShift" then return nil end
               level:startStory(true, true, false)
               story = self:newAnimation({}, {})
               story:add({class = "ModifierDelay", duration = 600})
               story:atEnd(function() level:endStory(true, true) return 0 end)
               return story
           end)");
    EXPECT_EQ(level.GetPhase(), Choosing);

    level.EndProductChoice();
    RunWhile([] { return !QV::GetCurrentScene()->HasDialog("levelDone"); });
    level.exitAllCharactersRequest = true;
    level.ShowLevelDone();
    RunWhile([&level] { return level.GetPhase() != NextLevel; });

    EXPECT_THAT(phases, ElementsAre(PreShift, Running, EndDelay, FinishStart, FinishWait, FinishCheck, PendingFinish,
                                    CharactersLeaving, NextLevel));
    EXPECT_EQ(Text("calls"), "initialized start close end finish result ");
    EXPECT_EQ(Number("hero.x"), 600);
}

TEST_F(ShiftTest, StarsPayOnceAndOnlyAWinIsRecorded)
{
    const struct
    {
        int score, stars, coins, timesWon;
        bool unlocks;
    } plays[] = {{99, 0, 0, 0, false}, {200, 2, 30, 1, true}, {300, 3, 71, 2, false}};

    for (const auto& [score, stars, coins, timesWon, unlocks] : plays)
    {
        SCOPED_TRACE(score);
        MorLevel& level = Begin();
        Finish(level, score);
        Run("level:endStory(false, false) level:finishShift()");
        game.RunFor(200);

        const EndLevelInfo& result = *Profile().GetLastLevelResult();
        EXPECT_EQ(result.stars, stars);
        EXPECT_EQ(result.won, stars > 0);
        EXPECT_EQ(result.newShiftUnlocked, unlocks);
        EXPECT_EQ(Profile().GetMoney(), coins);
        EXPECT_EQ(Profile().GetShiftStats()->timesFinished, timesWon);
        EXPECT_EQ(level.FindChild<QV::Sprite>("2star_indicator")->GetFrame(), stars >= 2 ? 2 : 0);
        level.ShowLevelDone();
    }
}

TEST_F(ShiftTest, AFailedChallengeLosesAChallengeShiftWhateverTheScore)
{
    GoToShift(ChallengeShift);
    MorLevel& level = Load();
    level.EndProductChoice();
    Run("level:createFloater{id = 'generic', text = '%s', score = 500}");

    level.OnChallengeFailed(500);
    game.RunFor(400);
    EXPECT_EQ(level.GetPhase(), ChallengeLost);
    EXPECT_FALSE(Profile().GetLastLevelResult());
    game.RunFor(200);

    ASSERT_TRUE(QV::GetCurrentScene()->HasDialog("levelDone"));
    EXPECT_EQ(Profile().GetLastLevelResult()->score, 500);
    EXPECT_FALSE(Profile().GetLastLevelResult()->won);
    EXPECT_EQ(Profile().GetShiftStats()->timesFinished, 0);
}

TEST_F(ShiftTest, AChallengeShiftPaysTokensForTheStarsAboveThoseOfItsLastWin)
{
    const struct
    {
        int score, progress;
        bool won;
        int tokens;
    } plays[] = {{300, 1, false, 0}, {99, 2, false, 0}, {100, 2, true, 1},
                 {300, 2, true, 7},  {100, 2, true, 7}, {200, 2, true, 9}};

    GoToShift(ChallengeShift);
    for (const auto& [score, progress, won, tokens] : plays)
    {
        SCOPED_TRACE(testing::Message() << score << " points, progress " << progress);
        MorLevel& level = Begin("hasEventBar = true");
        level.GetChallenge()->SetProgress(progress);
        const EndLevelInfo& result = Finish(level, score);

        EXPECT_EQ(result.won, won);
        EXPECT_EQ(result.tokensAwarded, tokens > result.tokensBefore);
        EXPECT_EQ(Profile().GetMoney(MorPlayer::ChallengeTokens), tokens);
        EXPECT_EQ(Profile().GetMoney(), 0);
        level.ShowLevelDone();
        EXPECT_TRUE(level.GetChallengeBar()->IsHidden());
    }
}

TEST_F(ShiftTest, AChallengeThatFailsAfterTheResultDoesNotKeepTheDayFromEnding)
{
    GoToShift(ChallengeShift);
    MorLevel& level = Begin("hasEventBar = true");
    Finish(level, 100);
    level.ShowLevelDone();
    level.exitAllCharactersRequest = true;
    Run("level:endStory(false, false) level:onShiftFinishEnd()");

    level.GetChallengeManager()->Fail(0);
    EXPECT_TRUE(game.RunUntil("level.shiftstateShiftFinished", 5000));
}

TEST_F(ShiftTest, ASideChallengePaysOneTokenOnceAndCannotLoseTheDay)
{
    GoToShift(2);
    for (const auto& [completed, tokens] : {std::pair(false, 0), {true, 1}, {true, 1}})
    {
        MorLevel& level = Begin("hasEventBar = true");
        if (completed)
            level.GetChallengeManager()->Complete();
        else
            level.GetChallengeManager()->Fail(0);
        const EndLevelInfo& result = Finish(level, 100);

        EXPECT_TRUE(result.won);
        EXPECT_EQ(result.challengeCompleted, completed);
        EXPECT_EQ(Profile().GetMoney(MorPlayer::ChallengeTokens), tokens);
        level.ShowLevelDone();
    }
}

TEST_F(ShiftTest, TheDifficultyFollowsTheResultsOnceItIsActivated)
{
    AddScript(R"(metadifficultyMinLevel, metadifficultyDefaultLevel, metadifficultyMaxLevel = 1, 3, 6
                 metadifficultyActivationEpisode, metadifficultyActivationShift = 1, 1)");
    const struct
    {
        int shift, score;
        double pace;
    } plays[] = {{2, 60, 10}, {1, 320, 20}, {2, 60, 5}, {2, 350, 20}};

    for (const auto& [shift, score, pace] : plays)
    {
        GoToShift(shift);
        MorLevel& level = Begin("pace = {0, 10, 40}, metadifficulty3StarsMaxScoreExcess = 50");
        Finish(level, score);
        EXPECT_EQ(Number("level:calcValueWithMetadifficultyLevel('pace')"), pace) << score;
        level.ShowLevelDone();
    }
}

TEST_F(ShiftTest, TheSkipButtonEndsTheStoryAndStartsTheShiftOnce)
{
    MorLevel& level = Load(R"(eventDesc = {class = "Event", onShiftStart = note("start")})");
    Run(R"(function taskSystem:createAnimation(name)
               if name ~= "preShift" then return nil end
               level:startStory(true, true, false)
               story = self:newAnimation({}, {})
               story:add({class = "ModifierDelay", duration = 20000})
               story:atEnd(function() level:endStory(true, true) return 0 end)
               level:startStoryTaskStart("talk")
               return story
           end)");
    level.EndProductChoice();
    game.RunFor(1000);
    ASSERT_EQ(level.GetPhase(), PreShift);
    const auto* skip = level.FindChild<QV::Button>("skip_story");
    EXPECT_EQ(skip->GetAlpha(), 1);

    game.Click("level:getChild('skip_story')");
    game.RunFor(600);
    EXPECT_EQ(level.GetPhase(), Running);
    EXPECT_TRUE(level.hasSkipStory && level.IsNotPaused());
    EXPECT_FALSE(skip->IsEnabled());
    EXPECT_EQ(skip->GetAlpha(), 0);
    EXPECT_EQ(Text("calls"), "start ");
}

TEST_F(ShiftTest, ADayWithoutDisplayAreaOrResultDialogStillPaysOnceAndEnds)
{
    AddScript("scenes.start.guiHud, scenes.start.guiBar, dialogs.levelDone, blueprints = nil, nil, nil, {}");
    MorLevel& level = Begin("hasEventBar = true, areas = {}");
    level.AddScore(100, true);
    RunWhile([&level] { return !level.IsInStory(); });
    game.RunFor(200);
    EXPECT_EQ(Profile().GetMoney(), 10);

    level.exitAllCharactersRequest = true;
    Run("level:endStory(false, false) level:onShiftFinishEnd()");
    RunWhile([&level] { return level.GetPhase() != NextLevel; });
    EXPECT_LT(Number("hero.x + hero.y"), 100);
}

TEST_F(ShiftTest, FreePlacesShowTheUnlockedChoicesThatNoBoughtPlaceShows)
{
    AddScript(R"(
        productGroups = {{tea = {{goal = 0}, {goal = 5}, {goal = 10}}}}
        function station(place)
            return {class = "Object", name = "tea" .. place, productGroup = "tea", productPlace = place}
        end)");
    GoToShift(2);
    Profile().AddProductCount(1, "tea", 6);
    Profile().SetUpgradeSelection("choices_room1_tea_2", "1", true);

    MorLevel& level = Load("objects = {station(1), station(2), station(3)}");
    EXPECT_EQ(Number("level:getObject('tea1').productChoice"), 2);
    EXPECT_EQ(Number("level:getObject('tea2').productChoice"), 1);
    EXPECT_FALSE(level.FindChild("tea3"));
    EXPECT_EQ(Profile().GetProductGroupState(1, "tea", 3), 0);

    Profile().AddProductCount(1, "tea", 9);
    level.CheckProductGroupUnlocks("tea");
    EXPECT_EQ(Profile().GetProductGroupState(1, "tea", 3), 2);
}

TEST_F(ShiftTest, AClickOnTheKitchenFloorSendsTheHeroToHerPlace)
{
    Begin(R"(values = {closeDelay = 60000, heroWalkSpeed = 2000}, heroPosition = {900, 500},
        kitchenAreaTopLeft = {500, 200}, kitchenAreaBottomRight = {1200, 700},
        beforeAddWorkTaskOnClick = function() return vetoed end)");
    const struct
    {
        float x;
        const char* vetoed;
        double heroX;
    } clicks[] = {{1300, "false", 300}, {600, "true", 300}, {600, "false", 900}};

    for (const auto& [x, vetoed, heroX] : clicks)
    {
        Run(std::string("vetoed = ") + vetoed);
        game.Click(GetCurrentLevel()->ToNodeGlobal(x, 400));
        game.RunFor(3000);
        EXPECT_EQ(Number("hero.x"), heroX) << x << ", vetoed: " << vetoed;
    }
}

TEST_F(ShiftTest, TheEndOfTheGameLeadsFromItsDialogToTheCredits)
{
    AddScript(R"(dialogs.endgame, dialogs.credits = {class = "MorDialog"}, {class = "MorDialog"})");
    Begin().HandleLevelMessage("endgame", {});
    game.RunFor(400);
    const auto ending = QV::GetCurrentScene()->GetDialog("endgame");
    ASSERT_TRUE(ending);

    ending->Close();
    EXPECT_TRUE(game.RunUntil([] { return QV::GetCurrentScene()->HasDialog("credits"); }, 1000));
}

TEST_F(ShiftTest, AStoryStopsTheDayAndHidesTheBarsUntilItEnds)
{
    MorLevel& level = Load();
    level.EndProductChoice();
    game.RunFor(300);
    EXPECT_TRUE(level.IsNotPaused());

    level.StartStory(true, true, false);
    const float elapsed = level.elapsedTime;
    game.RunFor(208);
    EXPECT_NEAR(level.GetSpeedFactor(), 0.5, 0.05);
    game.RunFor(2000);
    EXPECT_EQ(level.GetSpeedFactor(), 0);
    EXPECT_EQ(level.elapsedTime, elapsed);
    EXPECT_FALSE(level.IsNotPaused() || level.GetGuiHud()->IsVisible());

    level.EndStory(true, true);
    game.RunFor(450);
    EXPECT_EQ(level.GetSpeedFactor(), 1);
    EXPECT_EQ(level.GetGuiBar()->GetAlpha(), 1);
    EXPECT_TRUE(level.GetGuiHud()->IsVisible());
}

TEST_F(ShiftTest, ALaterDayEndsItsChoiceBehindABlackFade)
{
    GoToShift(2);
    MorLevel& level = Load();

    level.EndProductChoice();
    EXPECT_FALSE(QV::GetCurrentScene()->IsChildrenInputActive());
    EXPECT_EQ(level.GetPhase(), Choosing);
    game.RunFor(250);
    EXPECT_TRUE(QV::GetCurrentScene()->IsChildrenInputActive());
    EXPECT_EQ(level.GetPhase(), Running);
}

TEST_F(ShiftTest, TheStationsDecideWhichOfTheIconsAreProducts)
{
    for (const char* product : {"#tea", "#tea#milk", "#tea#lemon"})
        AddImage(std::string("product") + product + ":test_icons", {10, 10});
    MorLevel& level = Load(R"(productSettings = {["#tea"] = {validForTray = false}, ["#tea#milk"] = {}})");
    Run(R"(local function supplies(name) return function() return {name} end end
           level:add{class = "Object", listPossibleIngredients = supplies("#tea"), tip = 5}.productGroup = "drinks"
           level:add{class = "Object", listPossibleIngredients = supplies("#milk"), increaseHappiness = 1.7}
           level:add{class = "Object", listPossibleIngredients = supplies("#lemon"), dontUseInLevel = true})");
    level.EndProductChoice();

    EXPECT_EQ(Text("table.concat(level.possibleProducts, ' ')"), "#tea #tea#milk");
    EXPECT_FALSE(IsTrue("level:isValidProduct('#tea', true)"));
    Run("settings = level.productSettings['#tea#milk']");
    EXPECT_EQ(Text("settings.productChoiceGroup[1] .. settings.productTip .. settings.increaseHappiness"), "drinks51");
}

TEST(IntroductionOrderTest, GoesThroughTheRowsFromLeftToRight)
{
    std::vector<QV::PointF> places = {{0, 200}, {90, 100}, {10, 120}, {50, 70}};
    SortForIntroduction(places, std::identity());
    EXPECT_THAT(places, ElementsAre(QV::PointF(50, 70), QV::PointF(10, 120), QV::PointF(90, 100), QV::PointF(0, 200)));
}

} // namespace
