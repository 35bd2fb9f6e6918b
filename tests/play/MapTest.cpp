#include "engine/framework/GameWindowGLFW.h"
#include "engine/framework/SceneManager.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/Modifier.h"
#include "engine/ui/Label.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/map/DaySprite.h"
#include "source/scenes/map/MapScene.h"
#include "tests/play/support/GameTest.h"

#include <GLFW/glfw3.h>

#include <algorithm>

using namespace QV;
using QV::Testing::Picture;

namespace
{

constexpr int PresentationMs = 3500;

/// The steps at and below the modifier that act on a child of the node.
int CountStepsOnChildrenOf(const Modifier& modifier, const GameNode& node)
{
    const SmartPtr<GameNode> client = modifier.GetClient();
    int count = client && client->GetParent() == &node ? 1 : 0;
    for (const ModifierList* list : {&modifier.GetContents(), &modifier.GetSuccessors()})
    {
        for (const ModifierPtr& step : *list)
            count += CountStepsOnChildrenOf(*step, node);
    }
    return count;
}

class MapTest : public GameTest
{
protected:
    static MorPlayer& Profile() { return *GetCurrentMorPlayer(); }
    static MapScene& Map() { return dynamic_cast<MapScene&>(*GetCurrentScene()); }

    /// Launches the game with a profile that has won the shifts, and wants no hints.
    void Win(std::initializer_list<std::pair<int, int>> shifts, int stars = 2)
    {
        Launch();
        for (const auto& [episode, shift] : shifts)
        {
            Profile().GetShiftStatistics(episode, shift).SetCompletionLevel(stars);
            Profile().GetShiftStatistics(episode, shift).timesFinished = 1;
            Profile().CompleteShift(episode, shift);
            Profile().lastPlayed = {.episode = episode, .shift = shift, .won = true};
        }
        for (const char* hint : {"METAGAME_HINT_2_1", "DAILY_INTRODUCTION1", "DAILY_INTRODUCTION2"})
            Profile().SetNeverShowHint(hint);
    }

    void OpenMap()
    {
        GotoScene("map");
        game.Step(3);
        ASSERT_NE(dynamic_cast<MapScene*>(GetCurrentScene()), nullptr);
    }

    static std::string Part(const std::string& name) { return "scene:getChild('" + name + "')"; }
    bool IsShown(const std::string& name) { return game.IsTrue(Part(name) + ".visible"); }
    bool HasDialog(const std::string& name) { return game.IsTrue("scene:hasDialog('" + name + "')"); }
    double ScrollX() { return game.Number(Part("scroll") + ".x"); }

    /// In pixels.
    RectI ScreenRectOf(const GameNode& node)
    {
        const float pixelsPerUnit = game.Window().GetPixelsPerUnit();
        const PointF topLeft = node.GetScreenTopLeft() * pixelsPerUnit;
        const PointF bottomRight = node.GetScreenBottomRight() * pixelsPerUnit;
        return {static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(bottomRight.x - topLeft.x),
                static_cast<int>(bottomRight.y - topLeft.y)};
    }

    static int CountShownStars(int episode, int shift)
    {
        // The day's first child is its overlay; the stars follow.
        const auto parts = Map().GetDay(episode, shift)->GetChildren();
        return static_cast<int>(std::count_if(parts.begin() + 1, parts.begin() + 4, [](const auto& star) {
            return star->GetGraphicsSettings()->GetAlpha() == 1;
        }));
    }
};

TEST_F(MapTest, ShowsNewProgressOnceAndLeadsToTheNextDay)
{
    Win({{1, 1}});
    OpenMap();
    EXPECT_EQ(CountShownStars(1, 1), 0);
    game.RunFor(PresentationMs);
    EXPECT_EQ(CountShownStars(1, 1), 2);
    EXPECT_TRUE(IsShown("pin_1"));
    EXPECT_FALSE(IsShown("pin_3"));
    EXPECT_TRUE(Map().GetDay(1, 3)->IsEnabled());
    EXPECT_FALSE(Map().GetDay(1, 4)->IsEnabled());
    EXPECT_FALSE(IsShown("daily"));
    ASSERT_TRUE(game.RunUntil(Part("storyDay") + " and " + Part("challengeDay"), 6000));
    game.RunFor(600);
    game.Screenshot("map-first-day");

    game.Drag({1700, 300}, {300, 300});
    game.RunFor(2000);
    EXPECT_NEAR(ScrollX(), -2048, 1);
    EXPECT_FALSE(IsShown("scrollRight"));
    EXPECT_FALSE(game.IsTrue(Part("storyDay") + " or " + Part("challengeDay")));
    EXPECT_FALSE(game.IsTrue(Part("shop_2") + ".enabled"));
    game.Screenshot("map-locked-episode");
    game.Drag({300, 300}, {1700, 300});
    game.RunFor(2000);
    EXPECT_NEAR(ScrollX(), 0, 1);

    game.Click(Part("box_1_1"));
    game.RunFor(600);
    const PointF collect = game.CenterOf(Part("close"));
    game.Click(collect);
    game.Click(collect);
    EXPECT_EQ(Profile().GetMoney(), 75);
    game.MoveTo({100, 300});
    game.RunFor(600);
    EXPECT_NEAR(ScrollX(), 0, 1) << "the click on the box is over, and drags nothing";
    EXPECT_EQ(game.Number(Part("hud_coins") + ":getChild('label').text"), Profile().GetMoney());

    game.Click(Part("day_1_4"));
    EXPECT_FALSE(HasDialog("levelStart"));
    game.Click(Part("day_1_3"));
    game.RunFor(600);
    game.Screenshot("map-day-start");
    ClickButton("start");
    ASSERT_TRUE(game.RunUntil("level ~= nil"));
    EXPECT_EQ(Profile().GetShift(), 3);

    Launch();
    OpenMap();
    EXPECT_EQ(CountShownStars(1, 1), 2);
    EXPECT_TRUE(Map().GetDay(1, 3)->IsEnabled());
    EXPECT_EQ(game.Text(Part("box_1_1") + ".state"), "spent");
    EXPECT_EQ(game.Text(Part("box_1_4") + ".state"), "closed");
    EXPECT_FALSE(game.RunUntil(Part("day_1_3") + ".scaleX ~= 1 or " + Part("pin_1") + ".scaleX ~= 1", 2000));
}

TEST_F(MapTest, EachActivationOfASurpriseBoxBobsItsQuestionMarkOnceMore)
{
    Win({{1, 1}});
    OpenMap();
    game.RunFor(PresentationMs);
    ASSERT_EQ(game.Text(Part("box_1_1") + ".state"), "available");

    const auto bobbing = [](const char* box) {
        return CountStepsOnChildrenOf(*Map().GetAnimationGroup(), *Map().FindChild(box));
    };
    EXPECT_EQ(bobbing("box_1_1"), 2) << "shown, then opened by the progress";
    EXPECT_EQ(bobbing("box_1_4"), 1);
}

TEST_F(MapTest, FollowsTheFirstDayAndLeadsToTheRooms)
{
    OpenShift(1, 1, 2);
    ASSERT_TRUE(PlayShift());
    game.RunFor(PresentationMs);
    ClickButton("continue");
    ASSERT_TRUE(PlayUntil(Part("day_1_3"), 60'000));
    game.RunFor(PresentationMs);
    game.Screenshot("map-after-first-day");
    EXPECT_GE(CountShownStars(1, 1), 1);
    EXPECT_TRUE(Map().GetDay(1, 3)->IsEnabled());

    // The decoration room's entry comes first, as a hint insists on it.
    for (const auto& [entry, room] : {std::pair("metagame", "metagame"), {"shop_1", "shop"}, {"trophy", "trophy"}})
    {
        game.Click(Part(entry));
        game.Step(3);
        EXPECT_EQ(GetCurrentScene()->GetSourceName(), utf8string("@scenes.") + room);
        OpenMap();
    }
}

TEST_F(MapTest, OpensCentredOnTheLastSpotInAWideWindow)
{
    Win({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}, 3);
    game.Resize({1280, 720});
    Profile().lastMapSpot = 7;
    OpenMap();
    game.RunFor(600);
    // One of the days that are shown as unlocked brings a promotion, and the pass that a focus gain runs no second.
    EXPECT_TRUE(HasDialog("crossPromotion"));
    ClickButton("close");
    game.RunFor(2 * PresentationMs);
    game.SetFocus(false);
    game.SetFocus(true);
    EXPECT_FALSE(HasDialog("crossPromotion"));
    EXPECT_TRUE(Map().GetDay(2, 5)->IsEnabled());
    EXPECT_NEAR(ScrollX(), -game.Number("QV.getUnitWidth()"), 1);
    game.Screenshot("map-wide-2");

    game.Click(Part("scrollLeft"));
    game.RunFor(2000);
    EXPECT_NEAR(ScrollX(), 0, 1);
    EXPECT_EQ(Profile().lastMapSpot, 0);
    game.Screenshot("map-wide-1");

    game.Click(Part("scrollRight"));
    game.RunFor(2000);
    game.Resize({1024, 768});
    game.Step(3);
    EXPECT_NEAR(ScrollX(), -2048, 1);
}

TEST_F(MapTest, IntroducesTheDailyChallengeAndCountsItDown)
{
    Win({{1, 1}, {1, 3}});
    Profile().RemoveNeverShowHint("DAILY_INTRODUCTION1");
    Profile().RemoveNeverShowHint("DAILY_INTRODUCTION2");
    OpenMap();
    EXPECT_TRUE(IsShown("daily"));
    for (const char* picture : {"map-daily-hint-1", "map-daily-hint-2"})
    {
        game.RunFor(1200);
        ASSERT_TRUE(HasDialog("DIALOG_HINT"));
        game.Screenshot(picture);
        game.Click(PointF(1000, 300));
    }
    game.RunFor(600);

    game.Click(Part("daily_btn"));
    game.RunFor(1000);
    game.Screenshot("map-daily");
    ClickButton("close");
    game.RunFor(1000);
    EXPECT_EQ(game.Number(Part("daily") + ".alpha"), 1);

    const std::string seconds = game.Text(Part("timeS") + ".text");
    game.RunFor(2000);
    EXPECT_NE(game.Text(Part("timeS") + ".text"), seconds);
}

TEST_F(MapTest, LeadsThroughTheDailyChallengeAndBackToTheStory)
{
    Win({{1, 1}, {1, 3}});
    OpenMap();
    game.Click(Part("daily_btn"));
    game.RunFor(600);
    ClickButton("start");
    ASSERT_TRUE(game.RunUntil("level ~= nil"));
    EXPECT_EQ(Profile().GetShift(), 6);
    EXPECT_THAT(game.Text("hero.baseAnimation"), testing::HasSubstr("cousin"));

    ASSERT_TRUE(PlayShift());
    game.RunFor(PresentationMs);
    ClickButton("continue");
    ASSERT_TRUE(PlayUntil(Part("day_1_4"), 60'000));
    game.RunFor(PresentationMs);
    game.Screenshot("map-after-daily");
    const int stars = Profile().GetShiftStatistics(1, 6).completionLevel;
    EXPECT_GE(stars, 1);
    EXPECT_EQ(Profile().GetMoney(MorPlayer::ChallengeTokens), stars);
    EXPECT_TRUE(Map().GetDay(1, 4)->IsChecked());
    EXPECT_FALSE(Map().GetDay(1, 5)->IsEnabled());
    EXPECT_FALSE(Map().GetDay(2, 1)->IsEnabled());

    // When its time runs out, the open dialog closes and the diamonds on the button are to be earned anew.
    const Sprite& diamond = *Map().FindChild<Sprite>("little_diamond_1");
    const auto earnedImage = diamond.GetImage();
    game.Click(Part("daily_btn"));
    game.RunFor(600);
    ASSERT_TRUE(HasDialog("daily_dialog"));
    game.Clock().SetCalendarMs(game.Clock().CalendarMs() + 24 * 60 * 60 * 1000);
    game.RunFor(1000);
    EXPECT_FALSE(HasDialog("daily_dialog"));
    EXPECT_EQ(game.Number(Part("daily") + ".alpha"), 1);
    EXPECT_NE(diamond.GetImage(), earnedImage);
}

TEST_F(MapTest, WorksWithASparseRoomAndWithoutItsButtons)
{
    overlay.Write("script/rooms/map1.lua", R"(
        levelDesc = Map.episode(1, {{450, 900}}, {
            with(Map.surpriseBox(1, 4, 290, 1060), {state = "spent"}),
            Map.pin(0, "flag", 540, 1250),
            Map.pin(6, "flag", 540, 1250),
        }))");
    overlay.Write("script/rooms/map2.lua", "levelDesc = {objects = {}}");
    Win({{1, 1}});
    OpenMap();
    EXPECT_EQ(game.Text(Part("box_1_4") + ".state"), "spent");

    for (const char* name : {"menu", "trophy", "metagame", "daily"})
        Map().RemoveChildNamed(name);
    game.Step();
    Map().HandleCommand("menu", nullptr);
    game.RunFor(1200);
    ClickButton("close");
    game.RunFor(1500);
    game.Click(Part("day_1_1"));
    EXPECT_TRUE(HasDialog("levelStart"));
}

TEST_F(MapTest, TakesInputAgainAfterTheMenuAndStartsTheSelectedDayWithReturn)
{
    Win({{1, 1}});
    OpenMap();
    game.Click(Part("menu"));
    game.RunFor(1200);
    game.Screenshot("map-menu");
    ClickButton("close");
    game.RunFor(1500);

    game.Click(Part("diamond_plus"));
    EXPECT_TRUE(HasDialog("no_diamonds"));
    EXPECT_TRUE(Profile().diamondAttractDismissed);
    game.RunFor(600);
    ClickButton("close");
    game.RunFor(600);

    game.Click(Part("day_1_1"));
    EXPECT_TRUE(Map().GetDay(1, 1)->IsChecked());
    game.RunFor(600);
    ClickButton("close");
    game.RunFor(600);

    game.PressKey(GLFW_KEY_ENTER);
    game.RunFor(600);
    EXPECT_TRUE(HasDialog("levelStart"));
    game.PressKey(GLFW_KEY_ENTER);
    ASSERT_TRUE(game.RunUntil("level ~= nil"));
    EXPECT_EQ(Profile().GetShift(), 1);
}

TEST_F(MapTest, ADoubleClickOnASurpriseBoxsButtonStaysWithTheBox)
{
    Win({{1, 1}, {1, 3}});
    // The widest window puts the box's button on the second day.
    game.Resize({1280, 720});
    OpenMap();
    game.RunFor(PresentationMs);

    game.Click(Part("box_1_1"));
    game.RunFor(600);
    const PointF collect = game.CenterOf(Part("close"));
    ASSERT_TRUE(Map().GetDay(1, 3)->IsInside(collect.x, collect.y));
    game.Click(collect);
    game.Click(collect);
    game.RunFor(600);
    EXPECT_FALSE(HasDialog("levelStart"));
    EXPECT_FALSE(HasDialog("surprise_box_available"));
    EXPECT_EQ(Profile().GetMoney(), 75);
    game.Screenshot("map-box-double-click");
}

TEST_F(MapTest, SparklesLeaveTheCaptionsTheDailyCountdownAndTheDiamondCountReadable)
{
    const auto lightness = [](const Color& color) { return (color.r + color.g + color.b) / 3; };
    const auto captionOf = [](const char* button) -> const GameNode& {
        const auto parts = Map().FindChild<Sprite>(button)->GetChildren();
        return **std::ranges::find_if(
            parts, [](const auto& part) { return dynamic_cast<Label*>(part.Get()) && part->GetName().IsEmpty(); });
    };

    for (const PointI size : {PointI{1024, 768}, PointI{1280, 720}})
    {
        Win({{1, 1}, {1, 3}});
        game.Resize(size);
        OpenMap();
        game.RunFor(PresentationMs);
        ASSERT_TRUE(IsShown("daily"));
        // Not the countdown's seconds, which change while the pictures are taken.
        const std::vector<RectI> texts = {ScreenRectOf(captionOf("metagame")),
                                          ScreenRectOf(captionOf("trophy")),
                                          ScreenRectOf(*Map().FindChild<Sprite>("hud_diamond")->FindChild("label")),
                                          ScreenRectOf(captionOf("daily")),
                                          ScreenRectOf(*Map().FindChild("timeH")),
                                          ScreenRectOf(*Map().FindChild("timeM"))};
        std::vector<Picture> sparkling;
        for (int frame = 0; frame < 20; ++frame)
        {
            game.RunFor(100);
            sparkling.push_back(game.Capture());
        }
        for (const char* sparkles :
             {"newParticlesPresents", "newParticlesTrophies", "diamondParticles", "newParticlesDaily"})
            AnimTree::CancelAllAnimations(sparkles);
        game.RunFor(1500);
        const Picture plain = game.Capture();

        // The letters' dark outlines are opaque, so only something drawn over them can make them light.
        int outlines = 0;
        for (const RectI& text : texts)
        {
            for (int y = text.y; y < text.y + text.height; ++y)
            {
                for (int x = text.x; x < text.x + text.width; ++x)
                {
                    if (lightness(plain.At(x, y)) > 0.3f)
                        continue;
                    ++outlines;
                    for (const Picture& picture : sparkling)
                        ASSERT_LT(lightness(picture.At(x, y)), 0.5f)
                            << "at " << x << ", " << y << " in a window " << size.x << " wide";
                }
            }
        }
        EXPECT_GT(outlines, 100);
    }
}

TEST_F(MapTest, EscapeClosesTheDialogOnTopOfTheMenuBeforeItAsksToQuit)
{
    Win({{1, 1}});
    OpenMap();
    game.Click(Part("menu"));
    game.RunFor(1200);
    ClickButton("players");
    game.RunFor(600);
    ClickButton("new_player");
    game.RunFor(600);

    for (const char* closed : {"new_player", "player_select"})
    {
        game.PressKey(GLFW_KEY_ESCAPE);
        game.RunFor(600);
        EXPECT_FALSE(HasDialog(closed));
        EXPECT_FALSE(HasDialog("QUESTION_QUIT")) << "with " << closed << " on top";
    }
    game.PressKey(GLFW_KEY_ESCAPE);
    game.RunFor(600);
    EXPECT_TRUE(HasDialog("QUESTION_QUIT"));
    EXPECT_TRUE(HasDialog("MapOverlay"));
}

TEST_F(MapTest, ADayHasTheSameNumberOnItsPinInItsDialogAndInTheDay)
{
    Win({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}});
    OpenMap();
    game.RunFor(600);
    ClickButton("close");
    game.RunFor(2 * PresentationMs);
    std::string pin;
    for (const auto& part : Map().GetDay(2, 1)->GetChildren())
    {
        if (const auto* label = dynamic_cast<const QV::Label*>(part.Get()))
            pin = label->GetText().str();
    }
    game.Click(Part("day_2_1"));
    game.RunFor(600);
    game.Screenshot("map-house-day");
    EXPECT_EQ(game.Text("scene:getDialog('levelStart'):getChild('header').text"), "Day " + pin);

    ClickButton("start");
    ASSERT_TRUE(game.RunUntil("level and level:getChild('episode_value')"));
    EXPECT_EQ(game.Text("level:getChild('episode_value').text"), pin);
}

} // namespace
