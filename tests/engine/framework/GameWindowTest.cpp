#include "engine/core/Services.h"
#include "engine/framework/GameWindowGLFW.h"
#include "engine/framework/KeyTranslation.h"
#include "engine/sound/SoundManager.h"
#include "tests/engine/core/support/Printers.h"
#include "tests/play/driver/Driver.h"
#include "tests/play/driver/TestContent.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <tuple>

namespace QV::Testing
{
namespace
{

TEST(WindowGeometry, FitsTheDesktopAndKeepsAShapeWithinTheLimits)
{
    EXPECT_EQ(FitWindowSize({800, 600}, {1912, 1004}), PointI(1339, 1004));
    EXPECT_EQ(FitWindowSize({1024, 768}, {1912, 1164}), PointI(1024, 768));
    EXPECT_EQ(FitWindowSize({1024, 768}, {800, 1000}), PointI(800, 600));

    const std::pair<PointI, PointI> shapes[] = {
        {{1440, 900}, {8, 5}}, {{800, 600}, {4, 3}}, {{1280, 1024}, {4, 3}}, {{1366, 768}, {16, 9}}};
    for (const auto& [size, shape] : shapes)
        EXPECT_EQ(GetFixedAspectRatio(size), shape);
}

TEST(WindowGeometry, AWindowAndItsFrameStayInsideTheWorkArea)
{
    const RectI smallScreen{0, 0, 1366, 768};
    const FrameExtents frame{4, 24, 4, 4};
    const struct
    {
        RectI client;
        RectI workArea;
        FrameExtents frame;
        RectI placed;
    } cases[] = {
        {{195, 18, 976, 732}, smallScreen, frame, {195, 24, 976, 732}},
        {{10, 60, 976, 732}, smallScreen, frame, {10, 32, 976, 732}},
        {{1000, 0, 1024, 768}, smallScreen, frame, {375, 24, 987, 740}},
        {{448, 216, 1024, 768}, {0, 0, 1920, 1200}, frame, {448, 216, 1024, 768}},
        {{-50, 10, 800, 600}, {100, 30, 1266, 738}, {}, {100, 30, 800, 600}},
        {{10, 60, 976, 732}, {0, 0, 8, 28}, frame, {10, 60, 976, 732}},
    };
    for (const auto& [client, workArea, frameExtents, placed] : cases)
    {
        const RectI result = PlaceInsideWorkArea(client, workArea, frameExtents);
        EXPECT_EQ(std::tie(result.x, result.y, result.width, result.height),
                  std::tie(placed.x, placed.y, placed.width, placed.height))
            << client.x << "," << client.y << " " << client.width << "x" << client.height;
    }
}

TEST(KeyTranslation, GivesCodesAndCharacters)
{
    const struct
    {
        int key;
        bool shift;
        int code;
        char32_t character;
    } cases[] = {{GLFW_KEY_A, false, 0, 'a'},     {GLFW_KEY_A, true, 0, 'A'},       {GLFW_KEY_1, true, 0, '!'},
                 {GLFW_KEY_MINUS, true, 51, '_'}, {GLFW_KEY_EQUAL, false, 52, '='}, {GLFW_KEY_LEFT_ALT, false, 13, 0},
                 {GLFW_KEY_F1, false, 54, 0},     {GLFW_KEY_KP_9, false, 42, 0},    {GLFW_KEY_UNKNOWN, false, 0, 0}};
    for (const auto& [key, shift, code, character] : cases)
    {
        EXPECT_EQ(static_cast<int>(TranslateKey(key)), code) << key;
        EXPECT_EQ(GetKeyCharacter(key, shift), character) << key;
    }
}

class GameWindowTest : public testing::Test, protected iMessageListener
{
protected:
    GameWindowTest()
    {
        Picture(8, 8, Color::Red).WritePng(content.Path("red.png"));
        content.Write("test_resources.lua",
                      "resourceList = {['red.png'] = {class = 'Image', id = 'red', sections = 'ui'}}");
        content.Write("script/Test.lua", R"(
            clicks = clicks or 0
            scenes.start = {class = "Scene", children = {{
                class = "Button", name = "corner", image = "red", autoSize = false, width = 40, height = 40, y = 1400,
                hasHighlightFrame = false, hasPressedDownFrame = false, hasDisabledFrame = false, highlightAlpha = 0,
                layout = function(self) self.x = QV.getUnitWidth() - 60 end,
                onClick = function() clicks = clicks + 1 end,
            }}})");
        game.Start().AddListener(this);
        game.Step(3);
    }

    void OnMessage(const Message& message) override { ids.push_back(message.id); }

    void ExpectTheButtonIsHitWhereItIsDrawn()
    {
        const RectI drawn = game.Capture().GetDrawnBounds();
        EXPECT_THAT(game.PixelAt(game.CenterOf("scene:getChild('corner')")), IsColor(Color::Red));
        EXPECT_GT(drawn.x, game.Window().GetClientWidth() * 0.95);

        game.Run("clicks = 0");
        for (const int x : {drawn.x - 3, drawn.x + 2, drawn.Right() - 2, drawn.Right() + 3})
        {
            game.Window().OnCursorPosition(x, drawn.Center().y);
            game.Press();
            game.Release();
        }
        EXPECT_EQ(game.Number("clicks"), 2);
        game.MoveTo({0, 0});
    }

    std::vector<int> ids;
    TestContent content;
    Driver game{{.content = content.Path()}};
};

TEST_F(GameWindowTest, WhatIsDrawnUnderThePointerIsHitAtEverySize)
{
    ExpectTheButtonIsHitWhereItIsDrawn();

    game.Resize({1280, 720});
    EXPECT_EQ(game.Number("QV.getUnitWidth()"), 2731);
    ExpectTheButtonIsHitWhereItIsDrawn();

    game.Window().SetFullScreen(true);
    game.Step(3);
    EXPECT_TRUE(game.IsTrue("QV.settings.fullscreen"));
    EXPECT_GT(game.Window().GetClientWidth(), 1280);
    ExpectTheButtonIsHitWhereItIsDrawn();

    game.Window().SetFullScreen(false);
    game.Step(3);
    EXPECT_EQ(game.Window().GetClientWidth(), 1280);
    ExpectTheButtonIsHitWhereItIsDrawn();
}

TEST_F(GameWindowTest, AMinimisedWindowSleepsWithoutFramesOrSound)
{
    game.Run("ticks = 0; scene.onTick = function() ticks = ticks + 1 end");
    game.SetMinimized(true);
    const std::int64_t before = game.Clock().GetSleptMs();
    game.Step(5);
    EXPECT_EQ(game.Clock().GetSleptMs() - before, 200);
    EXPECT_EQ(game.Number("ticks"), 0);
    EXPECT_TRUE(GetServices().soundManager->IsSilenced());

    game.SetMinimized(false);
    EXPECT_EQ(game.Number("ticks"), 1);
    EXPECT_FALSE(GetServices().soundManager->IsSilenced());
    EXPECT_THAT(ids, testing::IsSupersetOf({MessageId::IconifiedChanged, MessageId::WindowResized}));
}

TEST_F(GameWindowTest, EscapeAsksToGoBackAndAButtonAsksForTheHand)
{
    game.PressKey(GLFW_KEY_ESCAPE);
    EXPECT_EQ(std::ranges::count(ids, MessageId::BackRequested), 1);

    game.MoveTo(game.CenterOf("scene:getChild('corner')"));
    EXPECT_EQ(game.Window().GetCursor(), 2);
    game.MoveTo({5, 5});
    EXPECT_EQ(game.Window().GetCursor(), 0);
}

} // namespace
} // namespace QV::Testing
