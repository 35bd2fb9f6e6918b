#include "engine/ui/Label.h"

#include "engine/graphics/Font.h"
#include "tests/engine/ui/support/UiTest.h"

namespace QV
{
namespace
{

class LabelTest : public UiTest
{
protected:
    LabelTest() { SetScreenSize(300, 200); }

    SmartPtr<Label> AddLabel(const std::string& keys)
    {
        return Add<Label>("Label", "{font = 'font:default@32', " + keys + "}", "label");
    }

    RectI FindInk(const Color& color = Color::White) { return Draw().GetBoundsOf(color); }
};

TEST_F(LabelTest, ItTakesTheSizeOfItsTextAndKeepsItWhenEmptied)
{
    const auto label = AddLabel(R"(text = 'Hi\\nthere', maxWidth = 10, lineHeight = 20)");
    Font& font = *label->GetFont();
    const float outlines = 2 * font.GetMaxOutlineWidth();
    const PointF size(std::ceil(font.MeasureText("there") + outlines), std::ceil(20 + font.GetLineHeight() + outlines));
    EXPECT_EQ(label->GetLineCount(), 2);
    EXPECT_EQ(label->GetSize(), size);

    Run("label.textOrientation = 'vertical'");
    EXPECT_EQ(label->GetWidth(), size.y);
    Run("label.textOrientation = 'horizontal'; label.text = ''");
    EXPECT_EQ(label->GetLineCount(), 0);
    EXPECT_EQ(label->GetSize(), size);
}

TEST_F(LabelTest, TheTextSizeScalesTheGlyphs)
{
    const auto label = AddLabel("text = 'HH'");
    const RectI small = FindInk();
    Run("label.font = 'font:default@64'");

    EXPECT_EQ(label->GetFontId(), "font:default");
    EXPECT_EQ(label->GetTextSize(), 64);
    EXPECT_NEAR(FindInk().width, 2 * small.width, 4);
}

TEST_F(LabelTest, WrappedAndTruncatedTextStaysWithinTheMaximumWidth)
{
    const auto label = AddLabel("text = 'one two three', textSize = 48, maxWidth = 150, wrapStyle = 'word'");
    EXPECT_EQ(label->GetLineCount(), 3);

    Run("label.wrapStyle = 'truncate'; label.wrapStyle = 'Word'");
    EXPECT_EQ(label->GetLineCount(), 1);
    EXPECT_GT(label->GetWidth(), label->MeasureText("on..."));
    EXPECT_LT(FindInk().Right(), 155);

    Run("label:setup{autoFitHeight = false, maxHeight = 12}");
    EXPECT_EQ(label->GetHeight(), 12);
}

TEST_F(LabelTest, ShortLinesAreAlignedAgainstTheWidest)
{
    const auto label = AddLabel("text = 'I\\nMMMM', lineHeight = 300");
    // Only the first line is on the screen.
    const int left = FindInk().x;
    const float room = label->MeasureText("MMMM") - label->MeasureText("I");

    Run("label:setup{alignH = 'right'}");
    EXPECT_NEAR(FindInk().x, left + room, 1);
    Run("label:setup{align = 'center', alignH = 'left'}; label:setup{align = 2}");
    EXPECT_NEAR(FindInk().x, left + room / 2, 1);
}

TEST_F(LabelTest, EachFontLayerHasItsOwnColourAndAlpha)
{
    AddLabel("text = 'H', color0 = {a = 0, g = 0, b = 0}, color1 = 'blue'");
    EXPECT_LT(FindInk(Color::Blue).x, FindInk(Color::Red).x);

    Run("label:setLayerAlpha(0, 1); label:setLayerColor('green', 0); label:setLayerColor('blue', -1)");
    EXPECT_TRUE(FindInk(Color::Blue).IsEmpty());
    EXPECT_FALSE(FindInk(Color::Green).IsEmpty());
    EXPECT_TRUE(Eval("label:getLayerAlpha(1) == 0 and next(label:getLayerColor(5)) == nil").ToBool());
}

TEST_F(LabelTest, LayerKeysBeyondTheFourthNeedTheOneBeforeThem)
{
    EXPECT_EQ(AddLabel("color2 = 'blue', color4 = 'blue'")->GetLayerColor(4), Color::White);
    EXPECT_EQ(AddLabel("color3 = 'blue', color4 = 'blue'")->GetLayerColor(4), Color::Blue);
}

TEST_F(LabelTest, NothingIsLaidOutAgainWhileNothingChanges)
{
    const auto label = AddLabel("text = 'a\\nb', maxWidth = 80, wrapStyle = 'word'");
    // A layout would put the size back.
    label->SetSize(7, 7);
    Run(R"(label.text = 'a\\nb'; label:setup{maxWidth = 80, wrapStyle = 'word', textSize = 32, align = 'left'})");
    Draw();
    EXPECT_EQ(label->GetSize(), PointF(7, 7));
}

TEST_F(LabelTest, AnAnchorCountsAsChangedOnlyWhenItNamesAnotherPoint)
{
    const auto label = AddLabel("text = 'Hi', anchor = 'center'");
    Run("label.anchor = {type = 'center', roundDown = false}");
    EXPECT_TRUE(label->GetAnchor().roundDown);

    Run("label.anchor = {type = 'top', roundDown = false}");
    EXPECT_EQ(label->GetAnchor().type, Anchor::Top);
    EXPECT_FALSE(label->GetAnchor().roundDown);
}

TEST_F(LabelTest, AMissingFontAndMalformedTextDoNoHarm)
{
    const auto label = AddLabel("maxWidth = 20");
    for (const char* wrapStyle : WrapStyleNames)
    {
        label->GetLuaField("wrapStyle") = wrapStyle;
        for (const char* text : {"ab\xE2\x82", "\x80\x80 x\xFF yz", "\xF0\n\xC3 long words"})
        {
            label->SetText(text);
            EXPECT_GE(label->GetLineCount(), 1);
            Draw();
        }
    }

    Run("label.font = 'missing'; label.text = 'Hello'");
    EXPECT_TRUE(Eval("label.font == nil and label.lines == 0").ToBool());
    EXPECT_TRUE(FindInk().IsEmpty());
}

TEST_F(LabelTest, ATextIdWinsOverTheTextAndSurvivesSerializing)
{
    Run("texts = {HELLO = 'Hello'}");
    const auto label = AddLabel("textId = 'HELLO', text = 'other', align = 'right', color1 = 'blue', alpha1 = 0.5");
    LuaVar saved = lua.NewTable();
    label->Serialize(saved);

    const auto twin = factory.CreateObjectFromDescription<Label>(saved);
    EXPECT_EQ(twin->GetText(), "Hello");
    EXPECT_EQ(twin->GetTextId(), "HELLO");
    EXPECT_EQ(twin->GetAlign(), TextAlign::Right);
    EXPECT_EQ(twin->GetLayerColor(1), Color(0.5f, 0, 0, 1));
    EXPECT_EQ(twin->GetSize(), label->GetSize());
}

TEST_F(LabelTest, AnimationsFadeALayerAndThenChangeTheText)
{
    const auto label = AddLabel("text = 'old', alpha1 = 0.25");
    Run(R"(label:beginAnimation()
           label:addSequentialAnimation(0, {duration = 100, layerColor = 'black', layer = 1})
           label:addSequentialAnimation(0, {text = 'new'}))");

    Advance(50);
    EXPECT_EQ(label->GetLayerColor(1), Color(0.25f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(label->GetText(), "old");
    Advance(60);
    EXPECT_EQ(label->GetText(), "new");
}

} // namespace
} // namespace QV
