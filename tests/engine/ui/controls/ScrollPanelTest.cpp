#include "engine/ui/controls/ScrollPanel.h"

#include "engine/ui/controls/Slider.h"
#include "tests/engine/core/support/VirtualClock.h"
#include "tests/engine/ui/controls/ControlTest.h"

namespace QV
{
namespace
{

const std::string VerticalSlider = R"(verticalScroll = {class = 'Slider', vertical = true, width = 10, height = 80,
    button = 'frames', decButton = {class = 'Button', image = 'frames', onScroll = noting 'less'},
    incButton = {class = 'Button', image = 'frames', onScroll = noting 'more'}})";

class ScrollPanelTest : public ControlTest
{
protected:
    /// A window of 100 x 100 at the origin, on one red button of 300 x 2100.
    ScrollPanel& AddPanel(const std::string& keys = "")
    {
        scene->ReleaseChildren();
        const std::string common = R"(width = 100, height = 100, components = {{class = 'Button', image = 'states',
            width = 300, height = 2100, autoSize = false, onClick = noting 'click'}}, )";
        return AddToScene<ScrollPanel>("ScrollPanel", "{" + common + keys + "}", "panel");
    }

    ScrollPanel& AddDraggablePanel(float position, const std::string& keys = "")
    {
        ScrollPanel& panel = AddPanel(keys);
        panel.CreateScrollNode(false);
        panel.GetScrollArea()->SetY(position);
        return panel;
    }

    void Drag(float distance, int ms)
    {
        MouseDown({50, 50});
        clock.Advance(ms);
        MouseMove({50, 50 + distance});
        MouseUp({50, 50 + distance});
    }

    Testing::VirtualClock clock;
};

TEST_F(ScrollPanelTest, ShortMoveClicksTheContentAndALongerOneScrollsIt)
{
    const ScrollPanel& panel = AddDraggablePanel(0, "valueChanged = function(_, across) note(tostring(across)) end");
    Drag(-25, 500);
    EXPECT_EQ(TakeNotes(), "click");
    Drag(-26, 500);
    Advance(100);
    EXPECT_EQ(TakeNotes(), "false");
    EXPECT_EQ(panel.GetScroll(AxisY), -26);
}

TEST_F(ScrollPanelTest, OnlyAFastFlickGlidesOn)
{
    const ScrollPanel& panel = AddDraggablePanel(0);
    Drag(-100, 100);
    Advance(1000);
    EXPECT_EQ(panel.GetScroll(AxisY), -100);

    // 3264 units a second, losing 10000 each second.
    Drag(-200, 100);
    Advance(1000);
    EXPECT_NEAR(panel.GetScroll(AxisY), -300 - 532, 30);

    Drag(30, 0);
    Advance(10000);
    EXPECT_EQ(panel.GetScroll(AxisY), 0);
}

TEST_F(ScrollPanelTest, ContentGivesByHalfBeyondItsEndsAndSpringsBack)
{
    const struct
    {
        float start;
        float drag;
        float pulled;
        float rest;
    } cases[] = {{0, 40, 20, 0}, {-10, 40, 15, 0}, {-1990, -50, -2020, -2000}};
    for (const auto& [start, drag, pulled, rest] : cases)
    {
        const ScrollPanel& panel = AddDraggablePanel(start);
        Drag(drag, 500);
        EXPECT_EQ(panel.GetScroll(AxisY), pulled);
        Advance(500);
        EXPECT_EQ(panel.GetScroll(AxisY), rest);
    }
}

TEST_F(ScrollPanelTest, WheelScrollsTheNodesAxisUnlessDisabled)
{
    ScrollPanel& panel = AddDraggablePanel(-100);
    Wheel(1);
    EXPECT_EQ(panel.GetScroll(AxisY), -36);
    panel.SetScrollEnabled(false);
    Wheel(-1);
    Drag(-100, 500);
    EXPECT_EQ(panel.GetScroll(AxisY), -36);

    ScrollPanel& wide = AddPanel("scrollTickDistance = 10");
    wide.CreateScrollNode(true);
    Wheel(-2);
    EXPECT_EQ(wide.GetScrollArea()->GetLocation(), PointF(-20, 0));
}

TEST_F(ScrollPanelTest, SliderAndContentFollowEachOther)
{
    ScrollPanel& panel = AddPanel("valueChanged = noting 'moved', " + VerticalSlider);
    const SmartPtr<Slider> slider = panel.GetVerticalScroll();
    EXPECT_EQ(slider->GetLocation(), PointF(90, 10));
    EXPECT_EQ(panel.GetVisibleWidth(), 90);

    Click({95, 50});
    EXPECT_FLOAT_EQ(panel.GetScroll(AxisY), -1000);
    Click({95, 95});
    EXPECT_FLOAT_EQ(panel.GetScrollFractionY(), 0.6f);
    Wheel(-1);
    Wheel(1);
    EXPECT_EQ(TakeNotes(), "less more");

    panel.SetScrollY(-500);
    EXPECT_EQ(TakeNotes(), "moved");
    EXPECT_EQ(slider->GetValue(), 0.25f);
    panel.ScrollToFractionY(2);
    EXPECT_EQ(panel.GetScroll(AxisY), -2000);
    panel.SetHeight(50);
    EXPECT_EQ(panel.GetHeight(), 100);

    // The slider's handler must not reach a panel that is gone.
    scene->ReleaseChildren();
    slider->SetValue(0);
}

TEST_F(ScrollPanelTest, ContentIsClippedAtTheChosenSides)
{
    SetScreenSize(150, 150);
    const std::pair<const char*, RectI> cases[] = {
        {"", {20, 20, 100, 100}},
        {"doContentClippingTopBottom = false", {20, 0, 100, 150}},
        {"doContentClippingLeftRight = false", {20, 20, 130, 100}},
        {"contentClipping = false", {20, 0, 130, 150}},
    };
    for (const auto& [keys, drawn] : cases)
    {
        AddPanel(std::string("x = 20, y = 20, ") + keys).SetScrollY(-50);
        EXPECT_EQ(Draw().GetDrawnBounds(), drawn) << keys;
    }
}

TEST_F(ScrollPanelTest, HandlerMayDestroyThePanelInMidDrag)
{
    AddDraggablePanel(0, "valueChanged = function() scene:releaseChildren() end, " + VerticalSlider);
    Drag(-100, 500);
    EXPECT_EQ(scene->GetFirstChild(), nullptr);
}

} // namespace
} // namespace QV
