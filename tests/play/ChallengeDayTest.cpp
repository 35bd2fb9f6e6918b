#include "engine/graphics/Image.h"
#include "engine/ui/Label.h"
#include "source/cm/tasks/ThresholdSprite.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/challenges/ChallengeManager.h"
#include "source/game/level/EndLevelInfo.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"
#include "tests/play/support/GameTest.h"

namespace
{

class ChallengeDayTest : public GameTest
{
protected:
    static std::string GetBarText() { return GetCurrentChallengeBar()->FindChild<QV::Label>("text")->GetText().str(); }

    bool BarShows(const std::string& imageName)
    {
        return GetCurrentChallengeBar()->FindChild<QV::Sprite>("icon")->GetImage()->GetName().Contains(imageName);
    }

    std::string GetVerdict() { return game.Text("scene:getDialog('levelDone'):getChild('verdict').text"); }

    const ShiftStatistics& RestartAndGetStatistics(int episode, int shift)
    {
        Launch();
        return GetCurrentMorPlayer()->GetShiftStatistics(episode, shift);
    }
};

TEST_F(ChallengeDayTest, KeepingTheHouseTidyWinsDiamonds)
{
    OpenShift(2, 2);
    ASSERT_TRUE(game.RunUntil("scene:hasDialog('DIALOG_HINT')"));
    game.RunFor(1000);
    game.Screenshot("challenge-1-goal");
    EXPECT_EQ(GetBarText(), "No table or bed may stay untidy for 20 seconds!");
    EXPECT_TRUE(BarShows("challenge-icon2"));

    ASSERT_TRUE(PlayUntil("(level:getObject('table1').cleanTimer or 0) > 0"));
    game.RunFor(14'500);
    game.Screenshot("challenge-2-warning");
    EXPECT_FALSE(GetCurrentChallengeBar()->IsOpen());
    EXPECT_FLOAT_EQ(GetCurrentChallengeBar()->FindChild<ThresholdSprite>("bar")->GetProgress(), 5.0f / 20);

    ASSERT_TRUE(PlayShift());
    game.RunFor(1000);
    game.Screenshot("challenge-3-won");
    EXPECT_TRUE(BarShows("challenge_checkmark"));
    EXPECT_TRUE(GetCurrentMorPlayer()->GetLastLevelResult()->won);
    EXPECT_EQ(GetVerdict(), "Challenge won: \"No table or bed may stay untidy for 20 seconds!\"");
    const int stars = GetCurrentMorPlayer()->GetLastLevelResult()->stars;

    const ShiftStatistics& statistics = RestartAndGetStatistics(2, 2);
    EXPECT_TRUE(statistics.challengeCompleted);
    EXPECT_EQ(statistics.challengeStars, stars);
    EXPECT_EQ(GetCurrentMorPlayer()->GetMoney(MorPlayer::ChallengeTokens), stars);
}

TEST_F(ChallengeDayTest, ATableLeftDirtyEndsTheDayWhateverTheScore)
{
    OpenShift(2, 2);
    game.Resize({1366, 768});
    ASSERT_TRUE(PlayUntil("(level:getObject('table1').cleanTimer or 0) > 0"));

    // The ring opens the menu, and the goal can be read for as long as that is up.
    game.Click("challengeBar:getChild('circle')");
    game.RunFor(600);
    game.Screenshot("challenge-menu");
    EXPECT_TRUE(game.IsTrue("scene:hasDialog('main_menu') and challengeBar.isOpen"));
    game.Run("scene:getDialog('main_menu'):close()");
    game.RunFor(1000);
    EXPECT_FALSE(GetCurrentChallengeBar()->IsOpen());

    GetCurrentLevel()->AddScore(GetCurrentMorLevel()->GetStarScore(1), true);

    ASSERT_TRUE(game.RunUntil([] { return GetCurrentMorLevel()->GetPhase() == LevelPhase::ChallengeLost; }));
    game.RunFor(2200);
    game.Screenshot("challenge-4-lost");
    EXPECT_TRUE(BarShows("challenge_lost"));
    // The lost bar rests where the player was clicking, and must not open the menu.
    game.Click("challengeBar:getChild('circle')");
    game.RunFor(100);
    EXPECT_FALSE(game.IsTrue("scene:hasDialog('main_menu')"));

    ASSERT_TRUE(game.RunUntil("scene:hasDialog('levelDone')", 2000));
    game.RunFor(3000);
    game.Screenshot("challenge-5-result");
    EXPECT_FALSE(GetCurrentMorPlayer()->GetLastLevelResult()->won);
    EXPECT_EQ(GetVerdict(), "Challenge lost: \"No table or bed may stay untidy for 20 seconds!\"");

    const ShiftStatistics& statistics = RestartAndGetStatistics(2, 2);
    EXPECT_FALSE(statistics.challengeCompleted);
    EXPECT_FALSE(statistics.IsCompleted());
    EXPECT_EQ(GetCurrentMorPlayer()->GetMoney(MorPlayer::ChallengeTokens), 0);
}

TEST_F(ChallengeDayTest, TheDailyChallengesCanBeWon)
{
    constexpr int DailyShift = 6;
    for (const int episode : {1, 2})
    {
        SCOPED_TRACE(episode);
        Launch();
        OpenShift(episode, DailyShift);

        ASSERT_TRUE(PlayShift());
        EXPECT_TRUE(GetCurrentMorPlayer()->GetLastLevelResult()->challengeCompleted);
        EXPECT_THAT(GetVerdict(), testing::StartsWith("Challenge won: \""));
    }
}

} // namespace
