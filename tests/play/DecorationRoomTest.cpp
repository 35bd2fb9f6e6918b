#include "engine/core/Services.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/ui/Label.h"
#include "source/cm/world/sprite/SpriteExt.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/decoration/ChoiceStatus.h"
#include "tests/play/support/GameTest.h"

#include <GLFW/glfw3.h>

using namespace QV;

namespace
{

/// Longer than any change of panels.
constexpr int TransitionMs = 1600;
constexpr PointF EmptyWall{500, 300};

class DecorationRoomTest : public GameTest
{
protected:
    /// A profile that has come as far as that shift.
    void Prepare(int episode, int shift, int diamonds, bool withTutorial = false)
    {
        Launch();
        MorPlayer& player = *GetCurrentMorPlayer();
        player.UnlockShift(episode, shift);
        player.SetCurrentLevel(1, 1, 1);
        player.AddMoney(MorPlayer::ChallengeTokens, diamonds);
        if (!withTutorial)
        {
            for (const char* step : {"2", "3", "4", "5"})
                player.SetNeverShowHint(utf8string("METAGAME_HINT_2_") + step);
        }
    }

    void Enter()
    {
        GotoScene("metagame");
        game.RunFor(600);
    }

    template <class T = Sprite>
    static T& Find(const char* name)
    {
        T* found = GetCurrentScene()->FindChild<T>(name);
        if (!found)
            throw std::runtime_error(std::string("the room has no ") + name);
        return *found;
    }

    /// Clicks the node, whether or not it takes clicks, and lets the panels come to rest.
    void Pick(const char* name, int clicks = 1)
    {
        const PointF position = Find(name).GetScreenCenter();
        for (int click = 0; click < clicks; ++click)
            game.Click(position);
        game.RunFor(TransitionMs);
    }

    void HearStory()
    {
        for (int line = 0; line < 5 && game.IsTrue("level:getObject('tamsa').messageDialogs"); ++line)
        {
            game.Click(EmptyWall);
            game.RunFor(600);
        }
    }

    static bool Shows(const char* objectName, const std::string& image)
    {
        const Sprite& sprite = Find(objectName);
        return sprite.IsVisible() && sprite.GetScaleX() == 1 &&
               sprite.GetImage() == GetServices().resourceManager->GetImage(image + ":metagame");
    }

    static bool IsInView(const char* panel) { return Find(panel).GetY() == 1536; }
    static int Diamonds() { return GetCurrentMorPlayer()->GetMoney(MorPlayer::ChallengeTokens); }
    bool HasHint() { return game.IsTrue("scene:hasDialog('DIALOG_HINT')"); }
};

TEST_F(DecorationRoomTest, TheTutorialBuysASofaAndLeavesTheRoomUsable)
{
    Prepare(1, 3, 0, true);
    GotoScene("map");
    game.Step(3);
    GetCurrentScene()->HandleCommand("metagame", nullptr);
    game.RunFor(600);
    game.Screenshot("decoration-1-story");
    HearStory();
    EXPECT_EQ(Diamonds(), 1);
    ASSERT_TRUE(HasHint());
    game.Screenshot("decoration-2-slot-hint");

    Pick("slotP_s1");
    game.RunFor(600);
    ASSERT_TRUE(HasHint());
    game.Screenshot("decoration-3-colour-hint");
    Pick("s1_1_2");
    ASSERT_TRUE(HasHint());
    game.Screenshot("decoration-4-buy-hint");
    Pick("button_ok");
    EXPECT_FALSE(HasHint());
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_TRUE(Shows("s1", "s1_1_2"));
    EXPECT_FALSE(IsInView("hud_slot")) << "the slots wait for the end of the reaction";
    game.Screenshot("decoration-5-reaction");

    HearStory();
    EXPECT_TRUE(IsInView("hud_slot"));
    Pick("scrollRight");
    EXPECT_LT(Find("scroll").GetX(), -300);
    EXPECT_FALSE(Find("scrollRight").IsVisible());
    game.Screenshot("decoration-6-locked-slots");
    Pick("slotP_s5");
    EXPECT_TRUE(IsInView("hud_slot")) << "a locked slot opened";

    game.Click(Find("back").GetScreenCenter());
    game.Step(3);
    EXPECT_EQ(GetCurrentScene()->GetSourceName(), "@scenes.map");
}

TEST_F(DecorationRoomTest, EscapeClosesTheChoiceBuysNothingAndLeavesTheRoom)
{
    Prepare(1, 3, 5);
    Enter();
    game.PressKey(GLFW_KEY_ESCAPE);
    game.Step(3);
    EXPECT_EQ(GetCurrentScene()->GetSourceName(), "@scenes.map") << "before any choice";

    Enter();
    game.Click(Find("slotP_s1").GetScreenCenter());
    game.PressKey(GLFW_KEY_ESCAPE);
    game.RunFor(TransitionMs);
    EXPECT_EQ(Diamonds(), 5) << "while the products are on their way";
    game.PressKey(GLFW_KEY_ESCAPE);
    game.RunFor(TransitionMs);
    EXPECT_EQ(Diamonds(), 5);
    EXPECT_TRUE(IsInView("hud_slot"));
    EXPECT_FALSE(IsInView("hud_product"));

    game.PressKey(GLFW_KEY_ESCAPE);
    game.Step(3);
    EXPECT_EQ(GetCurrentScene()->GetSourceName(), "@scenes.map");
}

TEST_F(DecorationRoomTest, EscapeClosesTheTutorialsHintsOneByOneAndNeverLeavesTheRoomUnderOne)
{
    const auto hint = [this] {
        return HasHint() ? game.Text("scene:getDialog('DIALOG_HINT'):getChild('text').text") : std::string();
    };
    const auto text = [this](const char* id) { return game.Text(std::string("QV.getText('") + id + "')"); };
    const auto escape = [this] {
        game.PressKey(GLFW_KEY_ESCAPE);
        game.RunFor(TransitionMs);
    };

    Prepare(1, 3, 0, true);
    Enter();
    escape();
    EXPECT_EQ(GetCurrentScene()->GetSourceName(), "@scenes.metagame") << "the story ends in the room";
    HearStory();
    ASSERT_EQ(hint(), text("METAGAME_HINT_2_3"));

    // It waits for its card, and the room's way back would have lost it for good.
    escape();
    ASSERT_EQ(GetCurrentScene()->GetSourceName(), "@scenes.metagame");
    EXPECT_EQ(hint(), text("METAGAME_HINT_2_3"));

    Pick("slotP_s1");
    game.RunFor(600);
    ASSERT_EQ(hint(), text("METAGAME_HINT_2_4"));
    escape();
    EXPECT_EQ(hint(), text("METAGAME_HINT_2_5")) << "the choice stays open, and the way to buy follows";
    EXPECT_TRUE(IsInView("hud_product"));
    escape();
    EXPECT_FALSE(HasHint());
    EXPECT_TRUE(IsInView("hud_product"));
    game.Screenshot("decoration-escaped-hints");

    escape();
    EXPECT_TRUE(IsInView("hud_slot"));
    EXPECT_EQ(Diamonds(), 1);
    Pick("slotP_s1");
    EXPECT_FALSE(HasHint()) << "the tutorial is over";
    Pick("s1_1_2");
    Pick("button_ok");
    EXPECT_EQ(Diamonds(), 0);
    HearStory();
    Pick("scrollRight");
    EXPECT_FALSE(Find("scrollRight").IsVisible()) << "the strip is clipped again";
}

TEST_F(DecorationRoomTest, APurchaseIsPaidOnceAndOutlastsARestart)
{
    Prepare(1, 3, 5);
    Enter();
    Pick("slotP_s1", 2);
    Pick("product_s1_2", 2);
    Pick("s1_2_3");
    Pick("button_ok", 2);
    EXPECT_EQ(Diamonds(), 3);
    HearStory();

    Pick("slotP_s1");
    Pick("s1_2_4");
    Pick("button_ok");
    EXPECT_EQ(Diamonds(), 3) << "the colours come with the product";
    EXPECT_TRUE(IsInView("hud_slot"));

    Pick("slotP_s1");
    Pick("product_s1_1");
    Pick("button_ok");

    // Saved progress is worked out from the days' results, which this profile lacks.
    Prepare(1, 3, 0);
    Enter();
    EXPECT_EQ(Diamonds(), 2);
    EXPECT_TRUE(Shows("s1", "s1_1_1"));
    for (const char* replaced : {"s1_2", "s1_2_3", "s1_2_4", "s1_1_2"})
        EXPECT_EQ(GetChoiceStatus(replaced), ChoiceStatus::Bought) << replaced;
    EXPECT_EQ(Find("slotP_s1").FindChild("slot_new"), nullptr);
    EXPECT_NE(Find("slotP_s2").FindChild("slot_new"), nullptr);
}

TEST_F(DecorationRoomTest, WithoutTheDiamondsAPreviewStaysAPreview)
{
    Prepare(1, 3, 1);
    Enter();
    Pick("slotP_s1");
    Pick("product_s1_3");
    Pick("button_ok");
    ASSERT_TRUE(game.IsTrue("scene:hasDialog('no_diamonds')"));
    ClickButton("close");
    game.RunFor(600);
    EXPECT_TRUE(Shows("s1", "s1_3_1"));

    // Closed while another product is still on its way.
    game.Click(Find("product_s1_2").GetScreenCenter());
    Pick("button_close", 2);
    EXPECT_TRUE(Shows("s1", "s1_basic"));
    EXPECT_TRUE(IsInView("hud_slot"));
    EXPECT_EQ(Diamonds(), 1);
    EXPECT_EQ(GetChoiceStatus("s1_3"), ChoiceStatus::NotBought);
}

TEST_F(DecorationRoomTest, AFurnishedRoomIsSharedFromAWideWindow)
{
    Prepare(2, 3, 0);
    for (const utf8string color : {"s1_2_2", "s2_1_1", "s3_2_3", "s4_2_4", "s5_1_1"})
    {
        SetChoiceStatus(color.Substr(0, 4), ChoiceStatus::InUse);
        SetChoiceStatus(color, ChoiceStatus::InUse);
    }
    Enter();
    game.Resize({1280, 720});
    game.RunFor(300);
    game.Screenshot("decoration-7-wide");
    Pick("slotP_s3");
    game.Screenshot("decoration-8-wide-products");
    Pick("button_close");

    Pick("take_screenshot");
    game.Screenshot("decoration-9-share");
    EXPECT_FALSE(Find("logo").IsVisible());
    EXPECT_THAT(AddressOpenedBy([this] { ClickButton("send_share"); }),
                testing::ContainsRegex("/morsella/go\\?ac=fbpost&.*&id=sitting_room&"));
    EXPECT_EQ(Find("hud_diamond").FindChild<Label>("label")->GetText(), "1");
}

TEST_F(DecorationRoomTest, ARugStaysClearUntilATableIsBought)
{
    Prepare(2, 1, 0);
    for (const char* choice : {"s4_1", "s4_1_2"})
        SetChoiceStatus(choice, ChoiceStatus::InUse);
    for (const PointI size : {PointI{1024, 768}, PointI{1280, 720}})
    {
        game.Resize(size);
        Enter();
        EXPECT_TRUE(Shows("s4", "s4_1_2"));
        EXPECT_FALSE(Find("s5").IsVisible());
        game.Screenshot("decoration-rug-" + std::to_string(size.x));
    }
}

TEST_F(DecorationRoomTest, AStoryInTheRoomShowsThePlayersChoices)
{
    Prepare(1, 4, 0);
    SetChoiceStatus("s3_2", ChoiceStatus::InUse);
    SetChoiceStatus("s3_2_4", ChoiceStatus::InUse);
    SetChoiceStatus("s2_1_2", ChoiceStatus::InUse);
    GetCurrentPlayer()->SetLevelFile("script/levels/story_metagameroom_1.lua");
    GotoScene("game");
    game.Step(2);

    EXPECT_TRUE(Shows("s1", "s1_basic"));
    EXPECT_TRUE(Shows("s3", "s3_2_4"));
    EXPECT_EQ(Find("s3").GetFirstChild()->GetLocation(), PointF(-75, -520));
    EXPECT_TRUE(Find<SpriteExt>("s3").GetShadow()->IsVisible());
    EXPECT_FALSE(Find("s2").IsVisible()) << "a colour counts only with its product";
    EXPECT_FALSE(Find("s6").IsVisible()) << "the present comes after the third day";
}

} // namespace
