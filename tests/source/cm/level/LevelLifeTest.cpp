#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/ui/Label.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/Character.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

class LevelLifeTest : public LevelTest
{
protected:
    double LuaKilobytes() { return Number("collectgarbage() and collectgarbage() and collectgarbage('count')"); }
};

TEST_F(LevelLifeTest, LoadingAgainAndAgainLeavesNothingBehind)
{
    const auto playOnce = [this] {
        Level& level = LoadLevel(R"(
            eventDesc = {class = "Event"}, areas = {{class = "Area"}}, triggers = {},
            objects = {{class = "Character", name = "hero"},
                       {class = "Object", name = "box", baseAnimation = "box", clickable = true}})");
        game.Click(PointF(50, 50));
        EXPECT_TRUE(level.GetMouseOverObject());
        std::vector<WeakPtr<GameNode>> nodes;
        for (GameNode* node = &level; node; node = node->GetNextInTree(&level))
            nodes.emplace_back(node);

        UnloadLevel();
        EXPECT_TRUE(std::ranges::all_of(nodes, &WeakPtr<GameNode>::IsExpired));
        EXPECT_FALSE(AnimTree::FindAnimation("Level Animation Root"));
    };

    playOnce();
    playOnce();
    const double before = LuaKilobytes();
    for (int round = 0; round < 200 && !HasFailure(); ++round)
        playOnce();
    EXPECT_LT(LuaKilobytes() - before, 20);
}

TEST_F(LevelLifeTest, LevelScriptStartsFromClearedGlobalsAndListsItsAnimations)
{
    content.Write("levels/day1.lua", "leftover = tray; levelDesc = {class = 'Level'}");
    content.Write("day1_animations.lua", "animationsDesc = {{name = 'a'}, {name = 'b'}}");
    Start();
    Run("tray = 'old'");

    ASSERT_TRUE(LoadLevelFiles("levels/day1.lua", "day1_animations.lua"));
    EXPECT_TRUE(IsTrue("leftover == nil and level.levelFileName == 'day1' and animationsList[2].name == 'b'"));
    ASSERT_TRUE(LoadLevelFiles("levels/day1.lua", "missing.lua"));
    EXPECT_EQ(Number("#animationsList"), 0);
}

TEST_F(LevelLifeTest, MissingOrBrokenPiecesAreLogged)
{
    content.Write("broken.lua", "error('bad level')");
    EXPECT_FALSE(LoadLevelFiles("missing.lua"));
    EXPECT_THAT(game.Log().Errors(), testing::HasSubstr("missing.lua"));
    EXPECT_FALSE(LoadLevelFiles("broken.lua"));
    EXPECT_THAT(game.TakeScriptError(), testing::HasSubstr("bad level"));

    Level& level = LoadLevel("class = 'Level'");
    level.CreateGrid(Eval("{class = 'Sprite'}"));
    level.CreateEvent(Eval("{}"), true);
    level.CreateTriggerSystem(Eval("{}"));
    level.CreateGui(Eval("{class = 'Sprite', name = 'hud'}"), {});
    for (const char* piece : {"Grid", "Event", "TriggerSystem", "hud"})
        EXPECT_THAT(game.Log().Errors(), testing::HasSubstr(piece));

    game.Click(PointF(50, 50));
    level.PlayScriptedAnimation(nullptr, "any");
    EXPECT_TRUE(IsTrue("level:add{class = 'Object'} and #level:getObjects() == 0"));
    EXPECT_FALSE(IsTrue("level:canWalkFromTo({0, 0}, {500, 500})"));
}

TEST_F(LevelLifeTest, NewLevelReplacesTheCurrentOne)
{
    const SmartPtr<Level> first = &LoadLevel();
    const auto second = MakeSmart<Level>();

    EXPECT_TRUE(first->IsObsolete());
    ReleaseCurrentLevel(first);
    EXPECT_EQ(GetCurrentLevel(), second.Get());
    EXPECT_EQ(&Get<Level>("level"), second.Get());
}

TEST_F(LevelLifeTest, TimeRunsOnlyInGameplayAndTheEventAlsoWithoutTheTimer)
{
    LoadLevel("eventDesc = {class = 'Event', onTick = function(self, ms) ticked = ticked + ms end}");
    const struct
    {
        const char* change;
        int elapsed, ticked;
    } phases[] = {{"", 16, 16},
                  {"level:startStory(true, true, true); level:startStory(true, true, true)", 0, 0},
                  {"level:endStory(true, true)", 16, 16},
                  {"level:incPaused(); level:incPaused(); level:decPaused()", 0, 0},
                  {"level:decPaused(); level.timerActive = false", 0, 16}};

    for (const auto& [change, elapsed, ticked] : phases)
    {
        Run(std::string("ticked = 0; before = level.elapsedTime; ") + change);
        game.Step();
        EXPECT_EQ(Number("level.elapsedTime - before"), elapsed) << change;
        EXPECT_EQ(Number("ticked"), ticked) << change;
    }
}

TEST_F(LevelLifeTest, InactivityIsWarnedOfUntilTheScriptAnswers)
{
    LoadLevel(R"(values = {closeDelay = 1000}, eventDesc = {class = "Event",
        inactivityWarningFraction = 0.5, inactivityWarningProgress = 2,
        getProgress = function() return progress end,
        onInactivity = function() warnings = warnings + 1; return warnings == 3 end})");
    Run("warnings = 0; progress = 2");

    game.RunFor(450);
    Run("progress = 3");
    game.RunFor(200);
    EXPECT_EQ(Number("warnings"), 0);
    Run("progress = 2");
    game.RunFor(200);
    EXPECT_EQ(Number("warnings"), 3);
}

TEST_F(LevelLifeTest, RunningAnimationsOutliveTheLevelButPausedOnesDoNot)
{
    for (const bool paused : {false, true})
    {
        Level& level = LoadLevel();
        game.Step(3);
        const auto cover = MakeSmart<Sprite>();
        GetLevelAnimationRoot()->Add(ModifierAlpha::CreateTo(cover, 0, 200));
        if (paused)
            level.IncPaused();
        game.Step(2);

        UnloadLevel();
        game.RunFor(300);
        EXPECT_EQ(cover->GetAlpha(), paused ? 1 : 0);
        EXPECT_FALSE(GetCurrentScene()->GetAnimationGroup()->HasChildren());
    }
}

TEST_F(LevelLifeTest, ScoreSettlesLaterAndStaysInRange)
{
    Level& level = LoadLevel();
    level.AddPendingScore(3);
    level.SettleScore(1);
    EXPECT_EQ(level.GetScore(), 3);
    EXPECT_EQ(level.GetSettledScore(), 1);
    EXPECT_EQ(level.GetScoreCounter().GetPending().size(), 2u);

    level.AddScore(INT_MAX, false);
    EXPECT_EQ(level.GetScore(), INT_MAX);
    level.AddScore(INT_MIN, true);
    EXPECT_EQ(level.GetScore() + level.GetSettledScore(), 0);
}

TEST_F(LevelLifeTest, ResetElementsApplyAfterEveryStoryTask)
{
    LoadLevel();
    SpriteExt& prop = Add<SpriteExt>("{class = 'SpriteExt', name = 'prop'}");
    Add<Sprite>("{class = 'Sprite', name = 'plain'}");
    Run(R"(level:addResetElement('nobody', 'alpha', 0); level:addResetElement('plain', 'floor', 5)
           level:addResetElementString('prop', 'alpha', '0.5'); level:addResetElement('prop', 'floor', 7)
           level:endStoryTaskStart('a', true); prop.alpha = 1; level:endStoryTaskStart('b', true))");

    EXPECT_EQ(prop.GetAlpha(), 0.5f);
    EXPECT_EQ(prop.GetFloor(), 7);
}

TEST_F(LevelLifeTest, UnlockCelebrationShowsTheAmountAndCleansUp)
{
    AddImage("unlock_animaton:gamescene", {400, 200}, "", Color::Yellow);
    AddScript("texts.MORE = '%s more'");
    Level& level = LoadLevel();
    EXPECT_FALSE(level.CreateUnlockAnimation(nullptr, {}, "NO_SUCH_TEXT", 1));

    bool ended = false;
    level.CreateUnlockAnimation(nullptr, {1000, 700}, "MORE", 1234567)
        ->Add(ModifierFunction::CreateWithoutClient([&ended] { ended = true; }));
    game.RunFor(500);
    EXPECT_EQ(FindDescendant<Label>(
                  &level, [](Label&) { return true; }, true)
                  ->GetText(),
              "1,234,567 more");
    EXPECT_THAT(game.PixelAt({1000, 780}), Testing::IsColor(Color::Yellow));

    game.RunFor(2600);
    EXPECT_FALSE(level.GetGuiLayer()->GetFirstChild() || level.GetTopLayer()->GetFirstChild() || ended);
    game.RunFor(150);
    EXPECT_TRUE(ended);
}

} // namespace
