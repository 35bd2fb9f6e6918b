#include "engine/ui/controls/Tooltip.h"

#include "engine/ui/controls/ToolTipLabel.h"
#include "tests/engine/ui/controls/ControlTest.h"

namespace QV
{
namespace
{

class TooltipTest : public ControlTest
{
protected:
    TooltipTest() { tooltip->Start(); }

    Sprite& AddTarget(const char* text, const std::string& keys = "width = 1024, height = 768")
    {
        Sprite& sprite = AddToScene<Sprite>("Sprite", "{" + keys + "}");
        sprite.SetTooltip(text);
        return sprite;
    }

    /// The text that shows after the pointer has rested there for the delay.
    utf8string RestAt(const PointF& point)
    {
        MouseMove(point);
        tooltip->Update(0);
        tooltip->Update(100);
        return label.IsVisible() ? label.GetText() : "";
    }

    const std::shared_ptr<Tooltip> tooltip = Create<Tooltip>("Tooltip", R"({showDelay = 100, removeDelay = 500,
        renderer = {class = 'ToolTipLabel', font = 'font:default@16', maxWidth = 200, backgroundColor = 'blue',
                    borderColor = 'red'}})");
    ToolTipLabel& label = dynamic_cast<ToolTipLabel&>(*tooltip->GetRenderer());
};

TEST_F(TooltipTest, TextComesAfterTheDelayStaysPutAndExpires)
{
    AddTarget("Soup", "width = 100, height = 100");
    MouseMove({10, 10});
    tooltip->Update(16);
    tooltip->Update(99);
    EXPECT_FALSE(label.IsVisible());
    tooltip->Update(1);
    EXPECT_TRUE(label.IsVisible());

    MouseMove({50, 50});
    tooltip->Update(499);
    EXPECT_EQ(label.GetLocation(), PointF(10, 34));
    EXPECT_EQ(RestAt({60, 60}), "");
    EXPECT_EQ(RestAt({500, 500}), "");
    EXPECT_EQ(RestAt({60, 60}), "Soup");
}

TEST_F(TooltipTest, TopMostVisibleSpriteWinsAndADialogHidesWhatIsBeneath)
{
    AddTarget("Floor");
    Sprite& table = AddTarget("Table", "width = 50, height = 50");
    EXPECT_EQ(RestAt({10, 10}), "Table");
    table.SetVisible(false);
    EXPECT_EQ(RestAt({10, 10}), "Floor");

    AddToScene("Dialog").AddChild(&AddTarget("Inside", "x = 100, width = 50, height = 50"));
    EXPECT_EQ(RestAt({10, 10}), "");
    EXPECT_EQ(RestAt({110, 10}), "Inside");
    scene->ReleaseChildren();
    EXPECT_EQ(RestAt({110, 10}), "");
}

TEST_F(TooltipTest, BoxStaysOnTheScreen)
{
    label.SetTooltip("Soup");
    const PointF size = label.GetSize() + PointF(3, 3);
    const std::pair<PointF, PointF> cases[] = {
        {{1020, 100}, {1024 - size.x, 124}},
        {{100, 735}, {116, 735}},
        {{100, 765}, {116, 768 - size.y}},
        {{1020, 735}, {1020 - size.x - 2, 735}},
    };
    for (const auto& [pointer, place] : cases)
    {
        AddTarget("Soup");
        RestAt(pointer);
        EXPECT_EQ(label.GetLocation(), place) << pointer.x << ", " << pointer.y;
    }
}

TEST_F(TooltipTest, BoxFitsItsTextAndLiesAboveLaterScenes)
{
    SetScreenSize(300, 200);
    gameTree->AddChild(&AddTarget("Soup", "image = 'halves', width = 300, height = 200, color = 'black'"));
    RestAt({20, 20});
    EXPECT_EQ(label.GetLineCount(), 1);
    EXPECT_NEAR(label.GetMaxWidth(), label.GetTextBounds().width, 1);
    EXPECT_NEAR(Draw().GetBoundsOf(Color::Red).width, label.GetWidth() + 6, 1.5);
    EXPECT_THAT(PixelAt(19, 43), IsColor(Color::Blue));

    label.SetTooltip("Soup of the day, with bread and butter on the side");
    EXPECT_GT(label.GetLineCount(), 1);
    EXPECT_LE(label.GetWidth(), 200);

    // Narrowing the label to its text must not wrap that text again.
    AddFont("plain");
    label.SetFontId("plain:default@15");
    for (const char* text : {"Tea for two", "Fish, chips.", "i i i i i", "A Way To"})
    {
        label.SetTooltip(text);
        EXPECT_EQ(label.GetLineCount(), 1) << text;
    }
}

} // namespace
} // namespace QV
