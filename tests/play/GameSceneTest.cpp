#include "engine/framework/GameWindowGLFW.h"
#include "engine/framework/SceneManager.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/MorScene.h"
#include "tests/play/support/GameTest.h"

#include <GLFW/glfw3.h>

namespace
{

using namespace QV;

constexpr int SettleMs = 600;

class GameSceneTest : public GameTest
{
protected:
    void Press(const std::string& button)
    {
        ClickButton(button);
        game.RunFor(SettleMs);
    }

    void SendAction(std::map<utf8string, utf8string> values)
    {
        const auto action = std::make_shared<ActionParameters>();
        action->values = std::move(values);
        SendAppMessage(Message(MessageId::ApplicationAction, action));
        game.Step();
    }

    static bool IsOpen(const char* name) { return GetCurrentScene()->HasDialog(name); }
};

TEST_F(GameSceneTest, TheMenuTakesAHintsPlaceAndShowsTheChallengeWhileItIsUp)
{
    OpenShift(2, 2);
    ASSERT_TRUE(game.RunUntil("scene:hasDialog('DIALOG_HINT')"));
    game.RunFor(1000);
    game.PressKey(GLFW_KEY_ESCAPE);
    game.RunFor(SettleMs);
    ASSERT_TRUE(IsOpen("main_menu"));
    EXPECT_TRUE(GetCurrentChallengeBar()->IsOpen());

    Press("close");
    EXPECT_FALSE(IsOpen("main_menu"));
    EXPECT_TRUE(game.IsTrue("scene:getDialog('DIALOG_HINT').visible"));
    EXPECT_FALSE(GetCurrentChallengeBar()->IsOpen());
}

TEST_F(GameSceneTest, ASwitchToFullScreenOpensTheMenuOnlyOnce)
{
    OpenShift(1, 2);
    ASSERT_TRUE(PlayUntil("level.isPlaying and not scene:hasDialog('DIALOG_HINT')"));
    for (const bool fullScreen : {true, false})
    {
        game.Window().SetFullScreen(fullScreen);
        game.RunFor(SettleMs);
        ASSERT_TRUE(IsOpen("main_menu"));
    }

    Press("close");
    EXPECT_FALSE(IsOpen("main_menu"));
    EXPECT_FALSE(game.IsTrue("level.isPaused"));
}

TEST_F(GameSceneTest, AWonChallengeAndTheEndingCanBeShared)
{
    OpenShift(1, 2);
    ASSERT_TRUE(PlayUntil("level.isPlaying and not scene:hasDialog('DIALOG_HINT')"));
    GetCurrentMorLevel()->AddScore(GetCurrentMorLevel()->GetStarScore(2), true);
    GetCurrentMorLevel()->FinishShift();
    game.RunFor(2000);
    EXPECT_THAT(AddressOpenedBy([&] { Press("share"); }), testing::ContainsRegex("id=share_endchallenge.*replace2=2"));

    game.Run("scene:openDialog(scene:createDialog('endgame'))");
    game.RunFor(SettleMs);
    EXPECT_THAT(AddressOpenedBy([&] { Press("share"); }), testing::HasSubstr("id=share_end_game"));
}

TEST_F(GameSceneTest, AScriptsMessageBoxReplacesItsTwinAndWaitsBehindTheLoadingOverlay)
{
    Launch();
    game.Run("scenes.plain = {class = 'MorScene'}; gotoScene('plain')");
    game.Step(2);
    game.Run(R"(
        scene:openDialog(scene:createMessageDialog {message = "QUESTION_MAP", ok = function() answer = "old" end})
        scene:openDialog(scene:createMessageDialog {"QUESTION_MAP", "", "yes_no", function() answer = "new" end}))");
    game.RunFor(SettleMs);
    EXPECT_EQ(GetCurrentScene()->GetDialogs().size(), 1u);
    EXPECT_FALSE(game.IsTrue("scene:getChild('no').visible"));

    auto& scene = dynamic_cast<MorScene&>(*GetCurrentScene());
    scene.ShowLoadingOverlay(true);
    game.RunFor(SettleMs);
    game.Click("scene:getChild('yes')");
    EXPECT_FALSE(game.IsTrue("answer"));
    EXPECT_NEAR(game.Number("scene:getChild('ACTIVITY').alpha"), 0.6, 0.001);

    scene.ShowLoadingOverlay(false);
    Press("yes");
    EXPECT_EQ(game.Text("answer"), "new");
    EXPECT_TRUE(scene.GetDialogs().empty());
}

TEST_F(GameSceneTest, ActionsChangeTheProfileWithinItsLimits)
{
    Launch();
    MorPlayer& player = *GetCurrentMorPlayer();
    SendAction({{"action", "add_money"}});
    EXPECT_EQ(player.GetMoney(), 300);

    SendAction({{"action", "unlock_level"}, {"episode", "99"}, {"level", "x"}});
    EXPECT_TRUE(player.IsShiftUnlocked(2, 1));
    EXPECT_FALSE(player.IsShiftUnlocked(2, 2));

    SendAction({{"dialog", "how_to_play"}, {"episode", "1"}, {"level", "2"}});
    EXPECT_TRUE(IsOpen("how_to_play"));
    EXPECT_EQ(player.GetLevelIndex(), 2);
}

} // namespace
