#include "source/game/profile/MorPlayer.h"
#include "tests/play/support/GameTest.h"

#include <filesystem>

namespace
{

using FirstDayTest = GameTest;

TEST_F(FirstDayTest, ANewPlayerWinsItAndFindsTheProgressAgain)
{
    Launch();
    game.Screenshot("first-day-1-splash");

    ASSERT_TRUE(game.RunUntil("hero and hero.messageDialogs"));
    game.RunFor(1000);
    game.Screenshot("first-day-2-story");

    const std::pair<const char*, const char*> stages[] = {{"LESSON_MAKE", "first-day-3-order"},
                                                          {"LESSON_PAY", "first-day-4-pay"},
                                                          {"LESSON_COMPOUND", "first-day-5-busy"}};
    for (const auto& [lesson, picture] : stages)
    {
        ASSERT_TRUE(PlayUntil(std::string("level:getChild('coach').lesson == '") + lesson + "'"));
        game.RunFor(2600);
        game.Screenshot(picture);
    }

    ASSERT_TRUE(PlayShift());
    EXPECT_TRUE(game.IsTrue("level.score >= level.star1Score"));
    game.RunFor(4000);
    game.Screenshot("first-day-6-result");

    game.RequestClose();
    game.RunFor(600);
    game.Screenshot("first-day-7-quit");
    ClickButton("yes");
    EXPECT_FALSE(game.IsRunning());

    Launch();
    EXPECT_TRUE(GetCurrentMorPlayer()->IsShiftCompleted(1, 1));
    EXPECT_GT(GetCurrentMorPlayer()->GetMoney(), 0);
}

TEST_F(FirstDayTest, TheCoachTeachesPayingBeforeCleaningAndComesBackToIt)
{
    Launch();
    const std::string lesson = "level:getChild('coach').lesson";
    ASSERT_TRUE(PlayUntil("level and (level:getObject('table1').group or {}).state == 'Eating'"));

    // The guest gets up with a coin and leaves a used table behind: the coin comes first.
    ASSERT_TRUE(game.RunUntil("level:getObject('table1').plateState == 'dirty'"));
    game.RunFor(300);
    EXPECT_EQ(game.Text(lesson), "LESSON_PAY");
    ASSERT_TRUE(game.RunUntil("level.customerGroups[1].state == 'Paying'"));
    game.Resize({1366, 768});
    game.RunFor(300);
    game.Screenshot("first-day-paying");
    EXPECT_EQ(game.Text(lesson), "LESSON_PAY");

    game.Click("level:getObject('counter')");
    ASSERT_TRUE(game.RunUntil(lesson + " ~= 'LESSON_PAY'"));
    EXPECT_EQ(game.Text(lesson), "LESSON_CLEAN");
}

TEST_F(FirstDayTest, TheSameSeedAndClicksGiveTheSameScore)
{
    const auto playAfresh = [this] {
        game.Stop();
        std::filesystem::remove_all(std::string(std::getenv("XDG_DATA_HOME")) + "/Quorvel");
        Launch();
        EXPECT_TRUE(game.RunUntil("level"));
        EXPECT_TRUE(PlayShift());
        return std::pair(game.Number("level.score"), game.Number("level.elapsedTime"));
    };
    const auto first = playAfresh();
    EXPECT_GT(first.first, 0);
    EXPECT_EQ(playAfresh(), first);
}

} // namespace
