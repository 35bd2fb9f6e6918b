#include "engine/io/archives/ArchiveFile.h"
#include "tests/engine/graphics/support/GraphicsTest.h"

namespace QV::Testing
{
namespace
{

class FontTest : public GraphicsTest
{
protected:
    FontTest() { SetScreenSize(640, 200); }

    static TextLayout Lay(Font& font, const char* text)
    {
        font.CacheGlyphs(text);
        const TextLine line{text, 20, 20};
        TextLayout layout;
        font.Layout(layout, {&line, 1});
        return layout;
    }

    Picture Show(Font& font, const char* text, const std::vector<Color>& colors = {}, const Color& tint = {})
    {
        return Render([&](Graphics& g) {
            g.SetColor(tint);
            font.DrawLayers(g, Lay(font, text), colors);
        });
    }
};

TEST_F(FontTest, AGlyphStandsOnTheBaseLineAndOutlinesGrowAroundIt)
{
    const auto font = AddFont("font", "sizes = '64', outline = 3, secondOutline = 2");
    EXPECT_EQ(font->GetMaxOutlineWidth(), 5);

    // In this face an "I" spans 201 to 403 by 0 to 1493 of 2048 units.
    const RectI fill = Show(*font, "I", {Color::White, Color(0.0f), Color(0.0f)}).GetDrawnBounds();
    EXPECT_EQ(fill, RectI(20 + 6, 20 + 64 - 47, 7, 47));

    const Picture screen = Show(*font, "I", {Color::Red, Color::Green, Color::Blue});
    EXPECT_EQ(screen.GetDrawnBounds(), RectI(fill.x - 5, fill.y - 5, fill.width + 10, fill.height + 10));
    const PointI middle = fill.Center();
    EXPECT_THAT(screen.At(middle.x, middle.y), IsColor(Color::Red));
    EXPECT_THAT(screen.At(middle.x, fill.y - 2), IsColor(Color::Green));
    EXPECT_THAT(screen.At(middle.x, fill.y - 4), IsColor(Color::Blue));

    Show(*font, "Tamsa’s AVOCADO", {Color::White, Color(0.6f, 0.2f, 0.1f), Color::Yellow}).SaveScreenshot("font");
}

TEST_F(FontTest, TheTextsAlphaIsAppliedOnce)
{
    const auto font = AddFont("font", "sizes = '64'");
    EXPECT_THAT(Show(*font, "I", {}, Color(0.5f, 1, 1, 0)).At(29, 60), IsColor(Color(0.5f, 0.5f, 0)));
}

TEST_F(FontTest, APairIsKernedOnlyFromTheGlyphCachedLater)
{
    const auto font = AddFont("font", "sizes = '64', preloadCharacters = 'AV'");
    const float a = font->MeasureText("A");
    const float v = font->MeasureText("V");
    EXPECT_NEAR(a, 64 * 1401 / 2048.0, 0.01);

    constexpr float kerning = -4; // -131 units, fitted to the pixel grid.
    EXPECT_FLOAT_EQ(font->MeasureText("AV"), a + v);
    std::vector<float> advances;
    EXPECT_FLOAT_EQ(font->MeasureText("V?A", false, -3, 99, 0, &advances), v + a + kerning);
    EXPECT_THAT(advances, testing::ElementsAre(v, 0, a + kerning));
    EXPECT_FLOAT_EQ(font->MeasureText("VAV", false, 1, 1, 0), a + kerning);
    EXPECT_FLOAT_EQ(font->MeasureText("VAV", false, 1, 1, 2), a);
    EXPECT_EQ(font->MeasureText("VA", false, 2), 0);

    EXPECT_NEAR(Show(*font, "VA").GetDrawnBounds().Right(), Show(*font, "A").GetDrawnBounds().Right() + v + kerning, 1);
}

TEST_F(FontTest, GlyphsLookTheSameOnAnyPage)
{
    const auto fresh = AddFont("fresh", "sizes = '32'");
    const auto crowded =
        AddFont("crowded", "sizes = '32', preloadCharacters = 'abcdefghijklmnopqrstuvwxyz@#0123456789'");
    const auto& pages = crowded->GetLayers()[0].GetPages();
    const size_t pageCount = pages.size();
    EXPECT_GT(pageCount, 3u);
    EXPECT_EQ(pages[0]->GetWidth(), 66);

    for (const char* text : {"q", "@", "7"})
    {
        const Picture expected = Show(*fresh, text);
        EXPECT_FALSE(expected.GetDrawnBounds().IsEmpty());
        EXPECT_EQ(Show(*crowded, text), expected) << text;
    }
    EXPECT_EQ(pages.size(), pageCount);
}

TEST_F(FontTest, SpacesAdvanceAndMissingCharactersAreReplacedOrSkipped)
{
    const auto font = AddFont("font", "sizes = '32', preloadCharacters = '-'");
    EXPECT_FALSE(font->CacheGlyphs("\u4E2Dx"));
    EXPECT_TRUE(font->CacheGlyphs("x \u00A0\n"));
    EXPECT_FALSE(font->HasGlyph(U'\u4E2D'));
    EXPECT_TRUE(font->HasGlyph(U'\uFF0D'));

    EXPECT_EQ(Lay(*font, "\u4E2D\uFF0D").bounds, Lay(*font, "-").bounds);
    const TextLayout spaced = Lay(*font, " \u00A0x");
    ASSERT_EQ(spaced.layers[0].size(), 1u);
    EXPECT_FLOAT_EQ(spaced.bounds.Right(), Lay(*font, "x").bounds.Right() + 2 * font->MeasureText(" "));
}

TEST_F(FontTest, ALayerTooFatForItsPageLacksTheGlyph)
{
    const auto font = AddFont("font", "sizes = '32', outline = 44");
    TextLayout layout = Lay(*font, ".");
    ASSERT_TRUE(layout.layers[1][0].page);

    EXPECT_FALSE(font->CacheGlyphs("W"));
    const TextLine line{"W"};
    font->Layout(layout, {&line, 1});
    EXPECT_TRUE(layout.layers[0][0].page);
    EXPECT_FALSE(layout.layers[1][0].page);
}

TEST_F(FontTest, AFileThatIsNoFontDrawsNothing)
{
    WriteImage("picture.png", Picture(4, 4, Color::Red));
    Font font(32);
    font.LoadFace(OpenDataFile("picture.png"));
    font.CreateLayers(4, 0);

    EXPECT_THAT(TakeLog(), testing::HasSubstr("picture.png"));
    EXPECT_FALSE(font.CacheGlyphs("a\"", true) || font.HasGlyph(U'"'));
    EXPECT_EQ(font.MeasureText("a") + font.GetLineHeight(), 0);
    EXPECT_TRUE(Show(font, "a\"").GetDrawnBounds().IsEmpty());
}

} // namespace
} // namespace QV::Testing
