#include "engine/ui/RenderWalk.h"

#include "engine/ui/Sprite.h"
#include "tests/engine/core/support/CountAllocations.h"
#include "tests/engine/ui/support/UiTest.h"

namespace QV
{
namespace
{

class RenderWalkTest : public UiTest
{
protected:
    RenderWalkTest()
    {
        Run(R"(function box(description)
            description.class, description.image = 'Sprite', 'frames'
            return description
        end)");
    }
};

TEST_F(RenderWalkTest, ChildrenHangFromTheAnchorAndCoverWhatCameBefore)
{
    Add<GameNode>("GameNode", R"({x = 30, y = 30, children = {
        box{anchor = 'center', scale = 2, children = {box{currentFrame = 1}, box{currentFrame = 2, x = 5}}},
        box{x = 50, visible = false, children = {box{}}}}})");
    Draw();

    EXPECT_THAT(PixelAt(25, 25), IsColor(Color::Red));
    EXPECT_THAT(PixelAt(35, 35), IsColor(Color::Green));
    EXPECT_THAT(PixelAt(45, 45), IsColor(Color::Blue));
    EXPECT_THAT(PixelAt(85, 35), IsColor(Color::Black));
}

TEST_F(RenderWalkTest, AlphaIsInheritedAndColourOnlyOnRequest)
{
    Add<Sprite>("Layer", "{color = {r = 0, g = 0}, children = {box{currentFrame = 3}}}");
    Add<Sprite>("Layer", "{x = 20, color = {r = 0, g = 0}, colorChildren = true, children = {box{currentFrame = 3}}}");
    Add<Sprite>("Layer", "{x = 40, alpha = 0, children = {box{}, box{y = 20, ignoreParentsAlpha = true}}}");
    Draw();

    EXPECT_THAT(PixelAt(5, 5), IsColor(Color::White));
    EXPECT_THAT(PixelAt(25, 5), IsColor(Color::Blue));
    EXPECT_THAT(PixelAt(45, 5), IsColor(Color::Black));
    EXPECT_THAT(PixelAt(45, 25), IsColor(Color::Red));
}

TEST_F(RenderWalkTest, AClipRectangleIsInTheParentsFrameAndEndsWithTheSubtree)
{
    Add<GameNode>("GameNode", R"({x = 20, children = {
        box{x = 10, clipRect = {15, 0, 10, 10}, children = {box{x = 10, currentFrame = 1}}},
        box{y = 20}}})");
    Draw();

    const Color expected[] = {Color::Black, Color::Red, Color::Green, Color::Black};
    for (int step = 0; step < 4; ++step)
        EXPECT_THAT(PixelAt(32 + 5 * step, 5), IsColor(expected[step])) << "step " << step;
    EXPECT_THAT(PixelAt(25, 25), IsColor(Color::Red));
}

TEST_F(RenderWalkTest, ScreenshotsLeaveOutAMarkedSubtreeHoweverOftenItIsSetUp)
{
    Add<Sprite>("Sprite", "box{SkipScreenshot = true, children = {box{x = 20}}}", "hidden");
    Add<Sprite>("Sprite", "box{x = 40}");
    Run("hidden:setup{}");

    Draw(Sprite::ScreenshotPass);
    EXPECT_THAT(PixelAt(5, 5), IsColor(Color::Black));
    EXPECT_THAT(PixelAt(25, 5), IsColor(Color::Black));
    EXPECT_THAT(PixelAt(45, 5), IsColor(Color::Red));

    Draw();
    EXPECT_THAT(PixelAt(25, 5), IsColor(Color::Red));
}

TEST_F(RenderWalkTest, HooksReplaceTheNodesOwnDrawing)
{
    const auto top = Add<Sprite>("Sprite", "box{name = 'a', children = {box{name = 'b'}, box{name = 'gone'}}}");
    top->RemoveChildNamed("gone");

    utf8string order;
    RenderNode(
        *top, *renderer.GetTargetGraphics(), [&order](GameNode& node, Graphics&) { order += "<" + node.GetName(); },
        [&order](GameNode& node, Graphics&) { order += node.GetName() + ">"; });
    EXPECT_EQ(order, "<a<bb>a>");
}

#ifdef __SANITIZE_ADDRESS__
TEST_F(RenderWalkTest, PanelsAndLabelsAreDrawnWithoutAllocating)
{
    Add<Sprite>("BorderSprite", R"({image = 'nine', width = 90, height = 90, borderLeft = 10, borderTop = 10,
        rotation = 20, clipRect = {0, 0, 50, 50}, children = {{class = 'Label', font = 'font', text = 'Tamsa'}}})");
    Draw();
    Draw();

    const Picture picture = Render([this](Graphics& graphics) {
        EXPECT_EQ(Testing::CountAllocations([&] { RenderTree(*gameTree, graphics); }), 0);
    });
    EXPECT_FALSE(picture.GetDrawnBounds().IsEmpty());
}
#endif

} // namespace
} // namespace QV
