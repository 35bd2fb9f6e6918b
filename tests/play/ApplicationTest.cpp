#include "engine/framework/Application.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"
#include "tests/play/support/GameTest.h"

#include <GLFW/glfw3.h>

#include <csignal>

namespace
{

class ApplicationTest : public GameTest
{
protected:
    void StartShift()
    {
        OpenLevel("levelDesc = Day.describe(Cafe.room(1, {'coffee'}), {dontShowEpisodeDialog = true,"
                  "    triggers = {Guests.arrive(60000, {'granny'})}})");
        ASSERT_TRUE(game.RunUntil("level.isPlaying"));
        game.RunFor(1000);
    }

    bool ClockRuns()
    {
        const double before = game.Number("level.elapsedTime");
        game.RunFor(500);
        return game.Number("level.elapsedTime") > before;
    }
};

TEST_F(ApplicationTest, ANewPlayerGoesFromTheSplashScreenToTheFirstDayAndAKnownOneToTheMap)
{
    Launch();
    EXPECT_EQ(game.Text("scene.name"), "splash");
    ASSERT_TRUE(game.RunUntil("scene.name == 'game' and level"));
    EXPECT_EQ(game.Text("levelDesc.levelFileName"), "cafe_day1");

    GetCurrentMorPlayer()->GetShiftStatistics(1, 1).timesFinished = 1;
    GetCurrentMorPlayer()->CompleteShift(1, 1);
    Launch();
    ASSERT_TRUE(game.RunUntil("scene.name ~= 'splash'"));
    EXPECT_EQ(game.Text("scene.name"), "map");
}

TEST_F(ApplicationTest, ClosingTheSplashScreenAsksNothing)
{
    Launch();
    game.RequestClose();
    EXPECT_FALSE(game.IsRunning());
}

TEST_F(ApplicationTest, TheQuitQuestionCanBeDeclinedOrOverruledByInsisting)
{
    StartShift();
    game.RequestClose();
    EXPECT_FALSE(ClockRuns());
    ClickButton("no");
    game.RunFor(1000);
    EXPECT_TRUE(ClockRuns());

    game.RequestClose();
    game.RunFor(1000);
    game.RequestClose();
    ASSERT_TRUE(game.IsRunning()) << "a double click must not quit";
    game.RunFor(2500);
    game.RequestClose();
    EXPECT_FALSE(game.IsRunning());
}

TEST_F(ApplicationTest, SigtermAndSigintQuitAtTheNextPassWithoutAQuestionAndOnlyOnce)
{
    const struct
    {
        int signal;
        bool minimized;
    } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGTERM, true}};

    for (const auto& [signal, minimized] : cases)
    {
        SCOPED_TRACE(testing::Message() << "signal " << signal << (minimized ? ", minimised" : ""));
        StartShift();
        // A question that is open already changes nothing: the user is not there to answer it.
        game.RequestClose();
        if (minimized)
            game.SetMinimized(true);
        ASSERT_TRUE(game.IsRunning());

        std::raise(signal);
        ASSERT_TRUE(game.IsRunning()) << "the handler itself must only take note";
        game.Step();
        EXPECT_FALSE(game.IsRunning());
        // While the game saves and ends, a further signal is only noted again.
        std::raise(signal);
        game.Stop();
    }

    // Without a game, the signals do again what they did before.
    struct sigaction action
    {
    };
    sigaction(SIGTERM, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL);
}

TEST_F(ApplicationTest, EscapeOpensAndClosesTheMenuAndTheShiftWaitsMeanwhile)
{
    StartShift();
    game.PressKey(GLFW_KEY_ESCAPE);
    game.RunFor(800);
    EXPECT_TRUE(game.IsTrue("scene:hasDialog('main_menu')"));
    EXPECT_FALSE(ClockRuns());

    game.PressKey(GLFW_KEY_ESCAPE);
    ASSERT_TRUE(game.RunUntil("not scene:hasDialog('main_menu')", 2000));
    EXPECT_TRUE(ClockRuns());
}

TEST_F(ApplicationTest, TheShiftWaitsWhileThePlayerIsElsewhere)
{
    StartShift();
    game.SetFocus(false);
    game.SetFocus(false);
    EXPECT_FALSE(ClockRuns());
    game.SetFocus(true);
    game.RunFor(800);
    if (game.IsTrue("scene:hasDialog('main_menu')"))
        ClickButton("close");
    game.RunFor(800);
    EXPECT_TRUE(ClockRuns());
}

TEST_F(ApplicationTest, ShiftFilesComeByNameWhateverTheirCase)
{
    for (const char* name : {"day_b.lua", "day_C.lua", "day_a.lua", "other.lua"})
        overlay.Write(std::string("days/") + name, "");
    Launch();
    EXPECT_THAT(game.Text("table.concat(QV.getShiftFiles('day_', 'days/'), ' ')"),
                testing::ContainsRegex("day_a.lua .*day_b.lua .*day_C.lua$"));
}

} // namespace
