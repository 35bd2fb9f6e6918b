#include "engine/ui/controls/Button.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/Object.h"
#include "tests/play/support/GameTest.h"

#include <GLFW/glfw3.h>

using namespace QV;

namespace
{

class DiversionsTest : public GameTest
{
protected:
    void SetUp() override
    {
        Launch();
        game.Run("QV.settings.usehints = false");
    }

    void OpenBerryPicking()
    {
        OpenShift(1, 5);
        ASSERT_TRUE(PlayUntil("scene:hasDialog('minigame')", 40'000));
        game.Run("minigame = scene:getDialog('minigame')");
        game.RunFor(500);
    }

    /// Until the last story's moment can be clicked.
    void OpenMoment()
    {
        OpenShift(2, 5);
        ASSERT_TRUE(PlayUntil("level.isPlaying"));
        game.Run("Story.playThen('postShift', function() storyIsOver = true end)");
        ASSERT_TRUE(PlayUntil("level:getObject('moment')"));
        game.Run("moment = level:getObject('moment')");
        game.Click("hero");
        ASSERT_FALSE(game.IsTrue("moment.hasBeenClicked")) << "too early";
        ASSERT_TRUE(game.RunUntil("moment.active"));
    }
};

TEST_F(DiversionsTest, TheBerriesArePickedByMouseAndPay)
{
    OpenBerryPicking();
    game.Screenshot("berries-1-tutorial");
    ClickButton("tutorial_ok");
    game.RunFor(400);
    game.Click("minigame.game:berries(0)[1]");
    EXPECT_EQ(game.Number("minigame.score"), 0) << "it was not ripe";

    game.RunFor(2000);
    for (int picked = 0; picked < 8; ++picked)
    {
        ASSERT_TRUE(game.RunUntil("minigame.game:berries(1)[1]"));
        if (picked == 1)
            game.Screenshot("berries-2-picking");
        game.MoveTo(game.CenterOf("minigame.game:berries(1)[1]"));
        game.Press();
        if (picked < 7)
            game.Release();
    }
    game.RunFor(2500);
    EXPECT_TRUE(game.IsTrue("minigame.finished and not level.isPlaying")) << "the button is still held";

    game.Release();
    ASSERT_TRUE(game.RunUntil("level.isPlaying and not scene:hasDialog('minigame')", 5000));
    game.RunFor(400);
    game.Screenshot("berries-3-reward");
    EXPECT_EQ(game.Number("level.score"), 80);
}

TEST_F(DiversionsTest, TheBerriesCanBeSkippedAndTheHelpersWorkAndReturn)
{
    OpenBerryPicking();
    game.Run("bush = minigame.game minigame:setGame(bush)");
    game.Step(2);
    EXPECT_TRUE(game.IsTrue("minigame:getChild('berry1') and minigame.timerProgress == 0")) << "the same game again";
    for (const PointI window : {PointI{1024, 768}, PointI{1280, 720}})
    {
        game.Resize(window);
        const Button* skip = FindClickableButton("skip_minigame");
        ASSERT_TRUE(skip);
        EXPECT_LE(skip->GetScreenBottomRight().y, GetCurrentLevel()->GetGuiBar()->GetScreenTopLeft().y)
            << "it covers the stars at " << window.x << "x" << window.y;
    }
    ClickButton("skip_minigame");
    ASSERT_TRUE(game.RunUntil("level.isPlaying and not scene:hasDialog('minigame')", 5000));
    EXPECT_TRUE(game.IsTrue("level.score == 0 and not scene:getChild('skip_minigame').visible"));
    ASSERT_TRUE(game.RunUntil("minigame.__deleted", 2000));
    game.Get<Button>("scene:getChild('skip_minigame')")->FireOnClick();

    game.Run(R"(
        cleaner, entertainer = level:getObject("cleaner"), level:getObject("entertainer")
        function isHome(helper) return helper.x == helper.waitPosition.x and helper.y == helper.waitPosition.y end
        function waitingTable()
            for _, each in ipairs(level.tables) do
                if each.group and each.group.state == "Ordering" then return each end
            end
        end)");
    ASSERT_TRUE(game.RunUntil("waitingTable()"));
    game.Click("entertainer");
    game.Click("waitingTable()");
    ASSERT_TRUE(PlayUntil("entertainer.hasWorkTask and not isHome(entertainer)", 10'000));
    EXPECT_TRUE(PlayUntil("isHome(entertainer)", 30'000));

    ASSERT_TRUE(PlayUntil("cleaner.hasWorkTask and not isHome(cleaner)", 90'000));
    EXPECT_TRUE(PlayUntil("isHome(cleaner)", 90'000));
}

TEST_F(DiversionsTest, EscapeClosesTheBerryPickingInsteadOfPausingBeneathIt)
{
    // Once while it is played, and once while a full basket waits for its close delay.
    for (const bool full : {false, true})
    {
        OpenBerryPicking();
        ClickButton("tutorial_ok");
        game.RunFor(400);
        if (full)
        {
            game.Run("minigame:incMinigameScore(8)");
            game.Step();
            ASSERT_TRUE(game.IsTrue("minigame.finished"));
        }
        game.PressKey(GLFW_KEY_ESCAPE);
        game.RunFor(500);
        ASSERT_FALSE(game.IsTrue("scene:hasDialog('main_menu')")) << "Escape paused the game beneath the dialog";
        EXPECT_FALSE(game.IsTrue("scene:hasDialog('minigame') or level.isPaused"));
        EXPECT_TRUE(PlayUntil("level.isPlaying", 5000));
        EXPECT_EQ(game.Number("level.score"), full ? 80 : 0);
    }
}

TEST_F(DiversionsTest, EachDayWithHelpersOpensWithThemAtTheirSpotsAndTheirFacesInView)
{
    const auto boxOf = [](const GameNode& node) {
        const PointF start = node.GetScreenTopLeft();
        const PointF size = node.GetScreenBottomRight() - start;
        return RectF(start.x, start.y, size.x, size.y).Normalized();
    };
    for (const auto& [episode, shift] : {std::pair{1, 4}, std::pair{1, 5}, std::pair{2, 4}, std::pair{2, 5}})
    {
        SCOPED_TRACE(testing::Message() << "episode " << episode << ", day " << shift);
        OpenShift(episode, shift);
        ASSERT_TRUE(PlayUntil("level.isPlaying"));
        game.Run("function isHome(helper) return helper.x == helper.waitPosition.x and helper.y == "
                 "helper.waitPosition.y end");
        const auto objects = GetCurrentLevel()->CollectInGameLayer<Object>(false);
        for (const char* name : {"cleaner", "entertainer"})
        {
            const Object* helper = GetCurrentLevel()->FindChild<Object>(name);
            if (!helper)
                continue;
            EXPECT_TRUE(game.IsTrue(std::string("isHome(level:getObject('") + name + "'))")) << name;
            // The middle of the top third of the picture.
            const RectF box = boxOf(*helper);
            const RectF face(box.x + box.width / 4, box.y, box.width / 2, box.height / 3);
            for (const SmartPtr<Object>& object : objects)
            {
                const bool standsInFront = object->GetY() > helper->GetY();
                EXPECT_TRUE(!object->IsVisible() || !standsInFront || face.Intersection(boxOf(*object)).IsEmpty())
                    << object->GetName() << " hides the face of " << name;
            }
        }
    }
}

TEST_F(DiversionsTest, TheCatPurrsAndTheSpillIsWipedUp)
{
    OpenShift(1, 4);
    ASSERT_TRUE(PlayUntil("level.isPlaying"));
    game.Run("cat, spill = level:getObject('cat'), level:getObject('spill')");
    const GameNode* cursor = GetCurrentLevel()->GetTopLayer()->GetFirstChild();
    while (cursor && cursor->IsVisible())
        cursor = cursor->GetSibling();
    ASSERT_TRUE(cursor);

    game.Click("cat");
    game.MoveTo(game.CenterOf("spill"));
    game.RunFor(300);
    game.Screenshot("cat-and-spill");
    EXPECT_EQ(game.Text("cat.baseAnimation"), "cat_purr");
    EXPECT_TRUE(cursor->IsVisible());
    EXPECT_TRUE(game.RunUntil("cat.baseAnimation == 'cat_stroll'"));

    // One click wipes it all up, however busy she is after it.
    game.Click("spill");
    game.RunFor(100);
    game.Click("level:getObject('coffee')");
    ASSERT_TRUE(game.RunUntil("spill.stepsDone == 1", 8000));
    game.Screenshot("spill-wiping");
    ASSERT_TRUE(game.RunUntil("spill.stepsDone == 3", 8000));
    EXPECT_FALSE(game.IsTrue("spill.doRender"));
    game.MoveTo(game.CenterOf("spill") + PointF(4, 4));
    game.RunFor(400);
    game.Screenshot("spill-wiped");
    EXPECT_FALSE(cursor->IsVisible());
    EXPECT_EQ(game.Number("level.score"), 60);
}

TEST_F(DiversionsTest, ACaughtMomentShowsItsPicture)
{
    OpenMoment();
    game.RunFor(1800);
    game.Screenshot("moment-1-window");
    game.Click("moment:getChild('Moment::actualFloatingThing')");
    ASSERT_TRUE(game.IsTrue("scene:hasDialog('screenshot_preview')"));
    game.RunFor(600);
    game.Screenshot("moment-2-picture");
    EXPECT_FALSE(game.IsTrue("storyIsOver or scene:getChild('Moment::m_ClickFloatingThingLabel')"));

    ClickButton("close");
    EXPECT_TRUE(game.RunUntil("storyIsOver", 2000));
}

TEST_F(DiversionsTest, AMissedMomentFinishesAndAnotherKindStaysWithoutTakingClicks)
{
    OpenMoment();
    ASSERT_TRUE(game.RunUntil("not moment.active"));
    game.Click("hero");
    ASSERT_TRUE(game.RunUntil("storyIsOver", 4000));
    EXPECT_TRUE(game.IsTrue("rawget(moment, 'finished') and not scene:getChild('Moment::m_ClickFloatingThingLabel')"));

    ASSERT_TRUE(PlayUntil("level.isPlaying"));
    game.Run(R"(moment = level:add{class = "Moment", momentType = "Keepsake", circleTarget = hero, circleRadius = 5000,
        numStars = 3, momentDuration = 500})");
    game.Step();
    const std::string station = "level:getObjectInLevelThatCanMakeIngredient('#coffee')";
    game.Click(station);
    EXPECT_TRUE(game.IsTrue("moment.hasBeenClicked and #level:getTray(hero).products == 0"));
    game.RunFor(1000);
    game.Click(station);
    EXPECT_TRUE(game.RunUntil("#level:getTray(hero).products == 1 and not moment.finished", 8000));
}

} // namespace
