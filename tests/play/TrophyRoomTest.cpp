#include "engine/core/Services.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/ui/BorderSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Dialog.h"
#include "source/game/level/CurrentShift.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/profile/MorTrophyManager.h"
#include "tests/play/support/GameTest.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <vector>

namespace
{

class TrophyRoomTest : public GameTest
{
protected:
    TrophyRoomTest() { Launch(); }

    static MorPlayer& Profile() { return *GetCurrentMorPlayer(); }
    static std::string Node(const std::string& name) { return "scene:getChild('" + name + "')"; }
    std::string TextOf(const std::string& label) { return game.Text(Node(label) + ".text"); }

    void EnterRoom()
    {
        QV::GotoScene("trophy");
        game.Step(3);
    }

    static bool IsForAMissingEpisode(int index) { return index >= 4 && index <= 7; }

    /// As after the first visit to the map, which earns the trophies of the episodes that the game lacks.
    void EnterRoomWithOldTrophy(int index)
    {
        for (int old = 0; old < 16; ++old)
        {
            if (old == index || IsForAMissingEpisode(old))
            {
                Profile().GetTrophyManager()->AwardTrophy(old, false);
                Profile().GetTrophyManager()->GetTrophy(old)->Mark();
            }
        }
        EnterRoom();
    }

    void Press(const std::string& button)
    {
        ClickButton(button);
        game.RunFor(600);
    }

    bool IsLetterInScreenshots() { return !game.Get<QV::Sprite>(Node("touch_to_write"))->GetSkipScreenshot(); }

    static QV::RectF BoxOf(const QV::GameNode& node)
    {
        const QV::PointF topLeft = node.GetScreenTopLeft();
        const QV::PointF bottomRight = node.GetScreenBottomRight();
        return QV::RectF{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}.Normalized();
    }

    /// Whether the one node comes after the other in the tree, which draws it over the other.
    static bool IsDrawnOver(const QV::GameNode& top, const QV::GameNode& bottom)
    {
        const auto lineOf = [](const QV::GameNode& node) {
            std::vector<const QV::GameNode*> line;
            for (const QV::GameNode* step = &node; step; step = step->GetParent())
                line.insert(line.begin(), step);
            return line;
        };
        const std::vector<const QV::GameNode*> upper = lineOf(top), lower = lineOf(bottom);
        const auto [fork, other] = std::ranges::mismatch(upper, lower);
        if (fork == upper.begin() || fork == upper.end() || other == lower.end())
            return false;
        const std::vector<QV::SmartPtr<QV::GameNode>> siblings = (*(fork - 1))->GetChildren();
        const auto placeOf = [&](const QV::GameNode* node) {
            return std::ranges::find_if(siblings, [node](const auto& sibling) { return sibling.Get() == node; });
        };
        return placeOf(*fork) > placeOf(*other);
    }
};

TEST_F(TrophyRoomTest, EveryTrophyOfAnEpisodeThatTheGameHasIsWorkedFor)
{
    EnterRoomWithOldTrophy(-1);
    for (int index = 0; index < 16; ++index)
    {
        EXPECT_EQ(Profile().GetTrophyManager()->GetTrophy(index)->IsEarned(), IsForAMissingEpisode(index)) << index;
        if (IsForAMissingEpisode(index))
            continue;
        game.Click(Node("trophy" + std::to_string(index + 1)));
        EXPECT_THAT(TextOf("title"), testing::Not(testing::AnyOf("", "Trophy room"))) << index;
    }

    Profile().BuyUpgrade("houseTray");
    game.Click(Node("trophy10"));
    EXPECT_EQ(TextOf("counter"), "1 of 12 upgrades");
    game.Screenshot("trophies-1-locked");

    game.Click(QV::PointF(1024, 40));
    EXPECT_EQ(TextOf("title"), "Trophy room");
    EXPECT_EQ(TextOf("counter"), "");
}

TEST_F(TrophyRoomTest, NewTrophiesAreCelebratedInTurnAndOnlyOnce)
{
    EnterRoom();
    for (int index = 0; index < 16; ++index)
        EXPECT_EQ(Profile().GetTrophyManager()->GetTrophy(index)->IsEarned(), IsForAMissingEpisode(index)) << index;
    game.RunFor(300);
    EXPECT_TRUE(Trophy("trophy5").IsMarked());
    EXPECT_TRUE(Trophy("trophy7").IsEarned());
    EXPECT_FALSE(Trophy("trophy7").IsMarked());

    game.RunFor(1500);
    game.Screenshot("trophies-2-new");
    Press("yes");
    Press("back");
    EXPECT_EQ(game.Text("scene.className"), "MapScene");

    Launch();
    EXPECT_TRUE(Trophy("trophy7").IsMarked());
    EXPECT_TRUE(Profile().IsNeverShowHint("TROPHY_UNLOCK_EXPLANATION"));
}

TEST_F(TrophyRoomTest, ALetterIsWrittenAndShared)
{
    game.Resize({1280, 720});
    EnterRoomWithOldTrophy(2);
    game.Screenshot("trophies-3-wide");
    game.Click(Node("trophy3"));
    game.RunFor(1200);
    const std::string invitation = TextOf("letterText");
    EXPECT_FALSE(IsLetterInScreenshots());

    Press("touch_to_write");
    game.Type("Dear Mum, the café is full every day. Come and try the waffles!");
    game.Screenshot("trophies-4-writing");
    Press("accept");
    EXPECT_EQ(TextOf("letterText"), "Dear Mum, the café is full every day. Come and try the waffles!");
    EXPECT_TRUE(IsLetterInScreenshots());
    game.Screenshot("trophies-5-letter-wide");
    game.Resize({1024, 768});
    game.Screenshot("trophies-6-letter");
    EXPECT_NEAR(game.Number(Node("text_box") + ".x"), 2048 - 140, 1);

    Press("touch_to_write");
    game.Type("No");
    Press("cancel");
    EXPECT_THAT(TextOf("letterText"), testing::StartsWith("Dear Mum"));

    Press("touch_to_write");
    game.PressKey(GLFW_KEY_ESCAPE);
    game.RunFor(600);
    EXPECT_FALSE(game.IsTrue("scene:hasDialog('trophy_detail_textinput')"));
    ASSERT_TRUE(game.IsTrue("scene:hasDialog('trophy_detail_popup')"));

    Press("touch_to_write");
    game.PressKey(GLFW_KEY_BACKSPACE);
    game.PressKey(GLFW_KEY_ENTER);
    game.RunFor(600);
    EXPECT_EQ(TextOf("letterText"), invitation);
    EXPECT_FALSE(IsLetterInScreenshots());

    EXPECT_THAT(AddressOpenedBy([this] { Press("button_facebook_share"); }),
                testing::ContainsRegex("/morsella/go\\?ac=fbpost&.*&id=trophy_share&"));
    EXPECT_FALSE(game.IsTrue(Node("link") + ".visible"));
}

TEST_F(TrophyRoomTest, ALongMessageShrinksUntilItFitsOrCanNoMore)
{
    EnterRoomWithOldTrophy(0);
    for (const auto& [words, fits] : {std::pair(60, true), {3000, false}})
    {
        game.Run("trophy_detail[1].messageSetup = {text = ('waffle '):rep(" + std::to_string(words) + ")}");
        game.Click(Node("trophy1"));
        const QV::Label& message = *game.Get<QV::Label>(Node("message"));
        EXPECT_LT(message.GetTextSize(), 56) << words;
        EXPECT_EQ(message.GetHeight() <= message.GetMaxHeight(), fits) << words;
        Press("back");
    }
}

TEST_F(TrophyRoomTest, BackLeavesTheRoomAndItsPanelUsableWheneverItComes)
{
    EnterRoomWithOldTrophy(0);
    for (const int waitMs : {0, 300, 700, 1500})
    {
        SCOPED_TRACE(waitMs);
        game.Click(Node("trophy1"));
        game.RunFor(waitMs);
        ASSERT_TRUE(game.IsTrue("scene:hasDialog('trophy_detail_popup')"));
        ClickButton("back");
        game.RunFor(1700);

        EXPECT_TRUE(game.IsTrue(Node("trophy2") + ".visible and " + Node("opener2") + ".enabled"));
        EXPECT_FALSE(game.IsTrue(Node("button_facebook_share") + ".visible"));
        EXPECT_EQ(game.Number(Node("text_box") + ".x"), 1024);
        EXPECT_EQ(game.Number(Node("infoParent") + ".alpha"), 1);
    }

    const std::string width = Node("text_box") + ".width";
    Press("opener2");
    Press("opener");
    game.RunFor(4000);
    EXPECT_EQ(game.Number(width), 1400);
    game.RunFor(1500);
    EXPECT_EQ(game.Number(width), 223);
}

TEST_F(TrophyRoomTest, ThePanelOpenedOverATrophyIsReadAboveTheShareButton)
{
    EnterRoomWithOldTrophy(5);
    game.Click(Node("trophy6"));
    game.RunFor(1200);
    Press("opener");
    game.RunFor(1500);
    game.Screenshot("trophies-8-panel-over-popup");

    const QV::Scene& room = *QV::GetCurrentScene();
    const QV::GameNode& description = *room.FindChild("description");
    ASSERT_EQ(TextOf("description"), "You took your first walk through town.");
    int overlaps = 0;
    for (const char* name : {"button_native_share", "button_facebook_share"})
    {
        const QV::GameNode& button = *room.FindChild(name);
        if (!button.IsVisible() || BoxOf(button).Intersection(BoxOf(description)).IsEmpty())
            continue;
        ++overlaps;
        EXPECT_TRUE(IsDrawnOver(description, button)) << name << " covers the description";
    }
    EXPECT_GT(overlaps, 0) << "the panel was seen where a share button stands";
}

TEST_F(TrophyRoomTest, AWonDayAwardsItsTrophyAndCountsTheMouseThatWasFound)
{
    OpenLevel(R"(
        levelDesc = Day.describe(Cafe.room(1, {"coffee"}), {
            dontShowEpisodeDialog = true,
            objects = {with(Mouse.describe(1960, 1310), {showDelay = 500})},
            triggers = {Guests.arrive(60000, {"granny"})},
        }))");
    Profile().SetNeverShowHint("MOUSE_TIP");
    const std::string isOut = Node("mouse") + ".visible";
    ASSERT_TRUE(game.RunUntil(isOut));
    game.Screenshot("trophies-7-mouse");
    ASSERT_TRUE(game.RunUntil("not " + isOut));
    ASSERT_TRUE(game.RunUntil(isOut));
    game.Click(Node("mouse"));
    game.RunFor(700);

    GetCurrentMorLevel()->AddScore(1000, true);
    game.Run("level:finishShift()");
    EXPECT_TRUE(Trophy("trophy1").IsEarned());
    EXPECT_EQ(Profile().GetTrophyManager()->GetProgress(MorTrophyManager::MouseTrophy), 1);
}

TEST_F(TrophyRoomTest, ATrophysBannerLeavesTheResultsHeaderInView)
{
    OpenLevel(R"(
        levelDesc = Day.describe(Cafe.room(1, {"coffee"}), {
            dontShowEpisodeDialog = true,
            triggers = {Guests.arrive(60000, {"granny"})},
        }))");
    game.RunFor(500);
    GetCurrentMorLevel()->AddScore(1000, true);
    game.Run("level:finishShift()");

    const auto banner = [] {
        const auto image = QV::GetServices().resourceManager->GetImage("hint_trophy_popup:ui");
        for (const auto& node : QV::GetServices().gameTree->GetChildren())
        {
            if (const auto* sprite = dynamic_cast<QV::BorderSprite*>(node.Get()); sprite && sprite->GetImage() == image)
                return sprite;
        }
        return static_cast<const QV::BorderSprite*>(nullptr);
    };
    ASSERT_NE(banner(), nullptr);
    const QV::SmartPtr<QV::Dialog> result = QV::GetCurrentScene()->GetDialog("levelDone");
    ASSERT_NE(result, nullptr);
    const QV::GameNode& ribbon = *result->FindChild("header")->GetParent();

    float lowest = 0;
    for (int frame = 0; frame < 300; ++frame)
    {
        game.Step();
        if (const QV::BorderSprite* shown = banner(); shown && shown->GetAlpha() > 0)
            lowest = std::max(lowest, shown->GetScreenBottomRight().y);
    }
    EXPECT_LT(lowest, ribbon.GetScreenTopLeft().y);
    EXPECT_GT(lowest, 200) << "the banner was seen";
}

} // namespace
