#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "source/game/GameClasses.h"
#include "source/game/level/EndLevelInfo.h"
#include "source/game/level/Introductions.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"
#include "tests/source/cm/support/LevelTest.h"

using enum LevelPhase;
using testing::ElementsAre;

namespace
{

constexpr const char* Content = R"(
    episodeLevels = {{room = "room1", shifts = {{{"test.lua"}}, {{"test.lua"}}, {{"challenge.lua"}}}}}
    storyStarScores = {{{100, 200, 300}}}
    scoreDefinitions = {{{firstTime1Star = 10, firstTime2Star = 20, firstTime3Star = 40}, {replay1Star = 1}}}
    storyFadeDuration = 400
    storyBarsDuration = 200
    floaters = {generic = {font = "main_font", fontColor = {}}}
    dialogs.levelDone = {class = "MorDialog"}

    local function box(name) return {class = "Sprite", name = name, image = "box:test"} end
    scenes.start.guiHud = box("hud")
    scenes.start.guiBar = {class = "Sprite", children = {box("score_bar"), box("1star_indicator"),
        box("2star_indicator"), box("3star_indicator"), {class = "Label", name = "score_value", font = "main_font"}}}

    calls = ""
    function note(what) return function() calls = calls .. what .. " " end end
)";

/// A day of one second without guests.
class ShiftTest : public LevelTest
{
protected:
    ShiftTest()
    {
        AddScript(Content);
        AddImage("star1:gamescene", {90, 30}, "cols = 3");
    }

    void RegisterClasses(QV::ObjectFactory& factory) override { RegisterGameClasses(factory); }
    std::shared_ptr<Player> CreatePlayer() override { return std::make_shared<MorPlayer>("Tester"); }

    MorLevel& Load(const std::string& fields = {})
    {
        return dynamic_cast<MorLevel&>(
            LoadLevel(R"(class = "MorLevel", values = {closeDelay = 1000, heroWalkSpeed = 500},
            endLevelDelay = 100, objects = {{class = "Character", name = "hero", x = 300, y = 300}},
            areas = {{class = "Area", exitList = {{600, 300}}}}, )" +
                      fields));
    }

    /// Plays up to the result.
    MorLevel& Play(int score)
    {
        MorLevel& level = Load();
        Profile().SetLastLevelResult(nullptr);
        level.EndProductChoice();
        level.AddScore(score, true);
        RunWhile([] { return !QV::GetCurrentScene()->HasDialog("levelDone"); });
        game.RunFor(200);
        return level;
    }

    /// Notes the phases that pass meanwhile.
    void RunWhile(const std::function<bool()>& condition)
    {
        EXPECT_TRUE(game.RunUntil([&] {
            if (phases.empty() || phases.back() != GetCurrentMorLevel()->GetPhase())
                phases.push_back(GetCurrentMorLevel()->GetPhase());
            return !condition();
        }));
    }

    static MorPlayer& Profile() { return *GetCurrentMorPlayer(); }

    std::vector<LevelPhase> phases;
};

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
        MorLevel& level = Play(score);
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
    Start();
    Profile().SetCurrentLevel(1, 3, 1);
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
    Start();
    Profile().SetCurrentLevel(1, 2, 1);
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
