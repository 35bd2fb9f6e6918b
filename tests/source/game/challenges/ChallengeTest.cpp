#include "engine/ui/Label.h"
#include "source/cm/tasks/ThresholdSprite.h"
#include "source/game/GameClasses.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/challenges/ChallengeManager.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"
#include "tests/source/cm/support/LevelTest.h"

namespace
{

using ShiftEnd = ChallengeTraits::ShiftEnd;

/// Counts what is restocked, and is lost with burnt hands.
class Restocking : public Challenge
{
public:
    using Challenge::Challenge;

    void OnRestock(const QV::utf8string& /*name*/, int amount) override { AddProgress(amount); }
    void OnHandsBurned() override { Fail(); }
};

class ChallengeTest : public LevelTest
{
protected:
    void RegisterClasses(QV::ObjectFactory& factory) override
    {
        RegisterGameClasses(factory);
        factory.Register<Restocking>("Count");
        factory.Register<Restocking>("Avoid", ChallengeTraits{.avoidance = true, .atShiftEnd = ShiftEnd::Won});
        factory.Register<Restocking>("Stars", ChallengeTraits{.countGoal = false, .threeStarsWin = true});
        factory.Register<Restocking>("Alert", ChallengeTraits{.countGoal = false, .alertFraction = 0.3f});
    }
    std::shared_ptr<Player> CreatePlayer() override { return std::make_shared<MorPlayer>("Tester"); }

    ChallengeBar& StartShift(const std::string& entry)
    {
        AddScript(R"(
            episodeLevels[1].shifts[1][1].skipChooser = true
            texts = {GOAL = "Restock %g"}
            scenes.start.guiHud = {class = "Sprite", children = {{
                class = "ChallengeBar", name = "challenge_bar", openX = -300, closedX = 0, radius = 100, arc = math.pi,
                children = {
                    {class = "Button", name = "slider"},
                    {class = "Button", name = "circle"},
                    {class = "Label", name = "text"},
                    {class = "Sprite", name = "gutter"},
                    {class = "ThresholdSprite", name = "bar"},
                }}}}
            scenes.start.guiBar = {class = "Sprite"}
            challenges = {{)" +
                  entry + "}}");
        auto& level = dynamic_cast<MorLevel&>(LoadLevel(R"(
            class = "MorLevel", hasEventBar = true, dontShowEpisodeDialog = true, values = {closeDelay = 600000})"));
        EXPECT_TRUE(game.RunUntil([&level] { return level.GetPhase() == LevelPhase::Running; }, 5000));
        return Get<ChallengeBar>("challengeBar");
    }
};

TEST_F(ChallengeTest, TheTraitsDecideAndTheOutcomeStands)
{
    const struct
    {
        const char *kind, *script;
        int star;
        bool wonAtOnce, wonAtEnd;
    } cases[] = {
        {"Count", "m:onRestock('tea', 2)", 3, false, false},
        {"Count", "m:onRestock('tea', 3) m:onHandsBurned()", 1, true, true},
        {"Count", "m:onHandsBurned() m:onRestock('tea', 3)", 1, false, false},
        {"Avoid", "m:onRestock('tea', 9)", 3, false, true},
        {"Avoid", "m:onHandsBurned()", 3, false, false},
        {"Stars", "", 2, false, false},
        {"Stars", "", 3, true, true},
        {"Stars", "m:onRestock('tea', 3)", 2, false, true},
        {"Timer", "m:onRestock('tea', 3) assert(m:onMouseFound() == false)", 3, false, false},
    };
    Start();
    for (const auto& [kind, script, star, wonAtOnce, wonAtEnd] : cases)
    {
        SCOPED_TRACE(std::string(kind) + ": " + script);
        ChallengeManager manager(Eval(std::string("{goal = 3.9, class = '") + kind + "'}"));
        Eval(std::string("function(m) ") + script + " end")(&manager);
        manager.Check(star);
        EXPECT_EQ(manager.IsCompleted(), wonAtOnce);
        EXPECT_EQ(manager.CheckAtShiftEnd(), wonAtEnd);

        manager.Fail(0);
        EXPECT_EQ(manager.CheckAtShiftEnd(), wonAtEnd);
        EXPECT_FALSE(wonAtEnd && manager.HasFailed());
    }
}

TEST_F(ChallengeTest, TheBarShowsTheGoalAndTheProgressAndClosesByItself)
{
    ChallengeBar& bar = StartShift("{class = 'Count', goal = 5, description = 'GOAL'}");
    Run("level.challengeManager:onRestock('tea', 3)");
    game.RunFor(1100);
    EXPECT_EQ(bar.GetAlpha(), 1);
    EXPECT_EQ(bar.FindChild<QV::Label>("text")->GetText(), "Restock 5");
    EXPECT_EQ(bar.FindChild("slider")->GetX(), -300);

    const auto* fill = bar.FindChild<ThresholdSprite>("bar");
    EXPECT_FLOAT_EQ(fill->GetProgress(), 0.6f);
    ASSERT_EQ(fill->GetChildren().size(), 2u);
    EXPECT_EQ(bar.FindChild("gutter")->GetChildren().size(), 3u);
    EXPECT_NEAR(fill->GetFirstChild()->GetX(), -80.9, 0.1);
    EXPECT_NEAR(fill->GetFirstChild()->GetY(), -58.8, 0.1);

    game.RunFor(4500);
    EXPECT_FALSE(bar.IsOpen());
    EXPECT_EQ(bar.FindChild("slider")->GetX(), 0);

    Run("level.challengeManager:onRestock('tea', 2)");
    game.RunFor(7000);
    EXPECT_FALSE(bar.IsVisible());
}

TEST_F(ChallengeTest, TheBracketsFollowAGoalThatFallsToNothing)
{
    const QV::GameNode* gutter = StartShift("{class = 'EventChallenge'}").FindChild("gutter");
    for (const auto& [goal, brackets] : {std::pair{31, 30u}, {32, 0u}, {4, 3u}, {0, 0u}})
    {
        GetCurrentChallenge()->SetupEvent(goal, false);
        game.Step(2);
        // The fill is the gutter's child too.
        EXPECT_EQ(gutter->GetChildren().size(), brackets + 1) << goal;
    }
}

TEST_F(ChallengeTest, ALowProgressBlinksUntilItRecovers)
{
    const auto* fill = StartShift("{class = 'Alert', goal = 10}").FindChild<ThresholdSprite>("bar");
    GetCurrentChallenge()->SetProgress(2);
    EXPECT_TRUE(game.RunUntil([fill] { return fill->GetAlpha() < 0.1f; }, 500));

    GetCurrentChallenge()->SetProgress(3);
    game.RunFor(200);
    EXPECT_FALSE(game.RunUntil([fill] { return fill->GetAlpha() < 1; }, 500));
}

} // namespace
