#include "engine/core/Numeric.h"
#include "engine/graphics/Image.h"
#include "tests/engine/core/support/CountAllocations.h"
#include "tests/engine/graphics/support/GraphicsTest.h"

namespace QV::Testing
{
namespace
{

class GraphicsDrawingTest : public GraphicsTest
{
protected:
    GraphicsDrawingTest() { SetScreenSize(128, 96); }

    /// Draws the frame at (x, y) as a sprite with that description would.
    void DrawFrame(Graphics& g, const std::shared_ptr<ImageFrame>& frame, float x, float y,
                   const char* description = "{}")
    {
        g.ResetSettings();
        g.SetFrameClip(frame);
        g.Setup(Eval(description));
        g.DrawAt(x, y);
    }

    static void Fill(Graphics& g, const RectF& rect, const Color& color, BlendMode mode = BlendMode::Blend)
    {
        g.ResetSettings();
        g.SetColor(color);
        g.SetBlendMode(mode);
        g.FillRect(rect);
    }

    uint64_t CountDrawCalls(const std::function<void(Graphics&)>& draw)
    {
        const uint64_t before = renderer.GetDrawCallCount();
        Render(draw);
        return renderer.GetDrawCallCount() - before;
    }

    const std::shared_ptr<ImageFrame> quarters = MakeFrame(Picture::Quarters(16, 16));
};

TEST_F(GraphicsDrawingTest, BlendModesFollowTheirFactors)
{
    constexpr Color below(0.2f, 0.4f, 0.6f);
    constexpr Color above(0.5f, 0.6f, 0.4f, 0.2f);
    const struct
    {
        BlendMode mode;
        Color expected;
    } cases[] = {
        {BlendMode::Blend, above * 0.5f + below * 0.5f},
        {BlendMode::Additive, above * 0.5f + below},
        {BlendMode::AdditiveIgnoreAlpha, above + below},
        {BlendMode::Multiply, above * below},
        {BlendMode::Copy, above},
        {BlendMode::CopyColor, above},
        {BlendMode::MaxAlpha, above * 0.5f + below * 0.5f},
        {BlendMode::CopyAlpha, Color::Black},
        {BlendMode::Screen, above * (Color::White - below) + below},
        {BlendMode::Buffer, above + below}, // The factors of the draw before it.
    };
    for (const auto& test : cases)
    {
        const Picture screen = Render([&](Graphics& g) {
            Fill(g, {0, 0, 8, 8}, below, BlendMode::AdditiveIgnoreAlpha);
            Fill(g, {0, 0, 8, 8}, above, test.mode);
        });
        EXPECT_THAT(screen.At(4, 4), IsColor(Color(test.expected.r, test.expected.g, test.expected.b)))
            << BlendModeNames[size_t(test.mode)];
    }
}

TEST_F(GraphicsDrawingTest, SettingsDecideWhereEachQuarterLands)
{
    // The 16 x 16 frame is drawn at (40, 40); its top left quarter is red, its top right one green.
    const struct
    {
        const char* description;
        RectI whole;
        PointI red;
        PointI green;
    } cases[] = {
        {"{}", {40, 40, 16, 16}, {44, 44}, {52, 44}},
        {"{flip = 'horizontal'}", {40, 40, 16, 16}, {52, 44}, {44, 44}},
        {"{flip = 'vertical'}", {40, 40, 16, 16}, {44, 52}, {52, 52}},
        {"{flip = 'both'}", {40, 40, 16, 16}, {52, 52}, {44, 52}},
        {"{anchor = {8, 16}}", {32, 24, 16, 16}, {36, 28}, {44, 28}},
        {"{rotation = 90}", {24, 40, 16, 16}, {36, 44}, {36, 52}},
        {"{rotation = 90, pivot = {8, 8}}", {40, 40, 16, 16}, {52, 44}, {52, 52}},
        {"{scaleX = -2}", {8, 40, 32, 16}, {32, 44}, {16, 44}},
        {"{tileRect = {0, 0, 1, 0.5}}", {40, 40, 16, 16}, {44, 52}, {52, 52}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.description);
        const Picture screen = Render([&](Graphics& g) { DrawFrame(g, quarters, 40, 40, test.description); });
        EXPECT_EQ(screen.GetDrawnBounds(), test.whole);
        EXPECT_THAT(screen.At(test.red.x, test.red.y), IsColor(Color::Red));
        EXPECT_THAT(screen.At(test.green.x, test.green.y), IsColor(Color::Green));
    }
}

TEST_F(GraphicsDrawingTest, ATrimmedFrameDrawsItsContentInsideTheLogicalBox)
{
    const auto green =
        std::make_shared<ImageFrame>(quarters->GetImageData(), FrameGeometry{{8, 0, 8, 6}, {32, 32}, {10, 5}, {8, 6}});

    EXPECT_EQ(Render([&](Graphics& g) { DrawFrame(g, green, 0, 0); }).GetBoundsOf(Color::Green), RectI(10, 5, 8, 6));
    EXPECT_EQ(Render([&](Graphics& g) { DrawFrame(g, green, 0, 0, "{flip = 'both'}"); }).GetBoundsOf(Color::Green),
              RectI(14, 21, 8, 6));
}

TEST_F(GraphicsDrawingTest, ChildrenInheritWhatTheFlagsHandDown)
{
    const struct
    {
        const char* parent;
        const char* child;
        RectI bounds;
        Color color;
    } cases[] = {
        {"{scale = 2, anchor = {7, 7}}", "{}", {20, 20, 8, 8}, Color::White},
        {"{scale = 2, transformChildren = false}", "{}", {10, 10, 4, 4}, Color::White},
        {"{scale = 2}", "{ignoreParentsTransform = true}", {10, 10, 4, 4}, Color::White},
        {"{color = 'red', alpha = 0.5}", "{alpha = 0.5}", {10, 10, 4, 4}, {0.25f, 0.25f, 0.25f}},
        {"{alpha = 0.5}", "{ignoreParentsAlpha = true}", {10, 10, 4, 4}, Color::White},
        {"{color = 'yellow', alpha = 0.5, colorChildren = true}", "{color = 'cyan'}", {10, 10, 4, 4}, {0, 0.5f, 0}},
        {"{color = 'red', alpha = 0.5, colorChildren = true, alphaChildren = false}", "{}", {10, 10, 4, 4}, Color::Red},
        {"{color = 'red', alpha = 0.5, colorChildren = true}",
         "{ignoreParentsColor = true}",
         {10, 10, 4, 4},
         Color::Gray},
    };
    const auto white = MakeFrame(Picture(4, 4, Color::White));
    for (const auto& test : cases)
    {
        SCOPED_TRACE(std::string(test.parent) + " > " + test.child);
        GraphicsSettings parent;
        parent.Setup(Eval(test.parent));
        const Picture screen = Render([&](Graphics& g) {
            const auto pushed = g.PushForChildren(parent);
            DrawFrame(g, white, 10, 10, test.child);
            g.PopForChildren(pushed);
        });
        EXPECT_EQ(screen.GetBoundsOf(test.color), test.bounds);
    }
}

TEST_F(GraphicsDrawingTest, RoundPosRoundsAHalfDown)
{
    Graphics& g = *renderer.GetTargetGraphics();
    g.SetRoundPos(true);
    g.PushTranslation(10, 10);
    g.SetOffset(0.5f, 0.6f);

    Matrix3x3 matrix;
    g.ApplyTransform(matrix);
    EXPECT_EQ(PointF().Transformed(matrix), PointF(10, 11));
}

TEST_F(GraphicsDrawingTest, ClippingOnlyRemovesPixels)
{
    for (const char* description :
         {"{scale = 4}", "{scale = 4, rotation = 30, pivot = {4, 4}}", "{scale = 4, draw = 'color'}"})
    {
        const Picture whole = Render([&](Graphics& g) { DrawFrame(g, quarters, 20, 20, description); });
        const Picture clipped = Render([&](Graphics& g) {
            g.PushClipRect({0, 30, 56, 60});
            g.PushTranslation(30, 0);
            g.PushClipRect({0, 0, 90, 56});
            g.PopTransform();
            DrawFrame(g, quarters, 20, 20, description);
            g.PopClip();
            g.PopClip();
        });

        const RectI kept(30, 30, 26, 26);
        EXPECT_EQ(clipped.GetDrawnBounds(), kept) << description;
        for (int i = 0; i < kept.width * kept.height; ++i)
        {
            const PointI at(kept.x + i % kept.width, kept.y + i / kept.width);
            ASSERT_THAT(clipped.At(at.x, at.y), IsColor(whole.At(at.x, at.y))) << description;
        }
    }
}

TEST_F(GraphicsDrawingTest, OutlinesFallInsideTheShapeAndLinesAreTransformed)
{
    const Picture screen = Render([&](Graphics& g) {
        DrawFrame(g, quarters, 10, 20, "{draw = 'lines', color = 'cyan'}");
        g.SetColor(Color::Magenta);
        g.SetOffset(50, 5);
        g.DrawLine(0, 0, 0, 30);
    });
    EXPECT_EQ(screen.GetBoundsOf(Color::Cyan), RectI(10, 20, 16, 16));
    EXPECT_EQ(screen.Count(Color::Cyan), 60);
    EXPECT_EQ(screen.GetBoundsOf(Color::Magenta), RectI(50, 5, 1, 30));
}

TEST_F(GraphicsDrawingTest, RunsOfOneStateShareADrawCallAndWhatIsUnseenTakesNone)
{
    const auto other = MakeFrame(Picture(4, 4, Color::White));
    EXPECT_EQ(CountDrawCalls([&](Graphics& g) {
                  DrawFrame(g, quarters, 0, 0);
                  DrawFrame(g, other, -4, 0);
                  DrawFrame(g, other, 0, 96);
                  DrawFrame(g, other, 0, 0, "{alpha = 0}");
                  DrawFrame(g, quarters, 20, 20, "{rotation = 45, alpha = 0.5}");
              }),
              1u);
    EXPECT_EQ(CountDrawCalls([&](Graphics& g) {
                  DrawFrame(g, quarters, 0, 0);
                  DrawFrame(g, other, 0, 0);
                  DrawFrame(g, other, 0, 0, "{blendMode = 'additive'}");
                  DrawFrame(g, other, 0, 0, "{draw = 'lines'}");
                  DrawFrame(g, other, 0, 0, "{draw = 'lines'}");
              }),
              5u);
}

TEST_F(GraphicsDrawingTest, WhatDoesNotFitTheBuffersIsDroppedUntilTheNextFrame)
{
    renderer.Setup(Eval("{vertices = 40}"));
    renderer.ResetDevice();
    for (int frame = 0; frame < 2; ++frame)
    {
        const Picture screen = Render([&](Graphics& g) {
            for (float x = 0; x < 20; ++x)
                Fill(g, {x, 0, 1, 1}, Color::White);
        });
        EXPECT_EQ(screen.GetDrawnBounds(), RectI(0, 0, 9, 1));
    }
    EXPECT_TRUE(Render([](Graphics&) {}).GetDrawnBounds().IsEmpty());
}

TEST_F(GraphicsDrawingTest, APassIntoAnImageLeavesTheEnclosingPassIntact)
{
    const auto canvas = renderer.CreateImageUnmanaged("canvas", 32, 24, TextureFormat::RGBA_32_8888);
    const auto drawIntoCanvas = [&](float x) {
        const auto inner = canvas->CreateGraphics();
        ASSERT_TRUE(inner->Begin());
        DrawFrame(*inner, quarters, x, 2);
        EXPECT_TRUE(inner->End());
    };

    drawIntoCanvas(0);
    const Picture screen = Render([&](Graphics& g) {
        Fill(g, {0, 50, 5, 5}, Color::Cyan);
        drawIntoCanvas(16);
        Fill(g, {5, 50, 5, 5}, Color::Cyan);
        DrawFrame(g, canvas->GetFirstFrame(), 60, 50);
    });

    EXPECT_EQ(screen.Count(Color::Cyan), 50);
    EXPECT_EQ(screen.GetDrawnBounds(), RectI(0, 50, 92, 18));
    EXPECT_EQ(screen.GetBoundsOf(Color::Red), RectI(60, 52, 24, 8));
    EXPECT_EQ(Picture(*canvas->GetImageData()).GetBoundsOf(Color::Blue), RectI(0, 10, 24, 8));
}

#ifdef __SANITIZE_ADDRESS__
TEST_F(GraphicsDrawingTest, DrawingAllocatesNothingInTheSteadyState)
{
    const auto font = AddFont("font", "sizes = '16', outline = 8, preloadCharacters = 'Tamsa'");
    const TextLine line{"Tamsa", 10, 10};
    TextLayout text;
    font->Layout(text, {&line, 1});
    GraphicsSettings sprite;
    sprite.SetImageFrame(quarters);
    sprite.SetShapeRect({0, 0, 64, 64});
    sprite.SetRotation(Pi / 8);

    const auto drawAll = [&](Graphics& g) {
        g.PushClipRect({10, 10, 50, 50});
        const auto pushed = g.PushForChildren(sprite);
        g.PushClipRect({0, 0, 40, 40});
        g.CopyFrom(sprite);
        g.Draw();
        g.DrawShapeOutline();
        g.ResetSettings();
        font->DrawLayers(g, text);
        g.PopClip();
        g.PopForChildren(pushed);
        g.PopClip();
    };
    int allocated = 0;
    const auto draw = [&](Graphics& g) { allocated = CountAllocations([&] { drawAll(g); }); };
    Render(draw);
    EXPECT_GT(allocated, 0);
    Render(draw);
    Render(draw);
    EXPECT_EQ(allocated, 0);
}
#endif

} // namespace
} // namespace QV::Testing
