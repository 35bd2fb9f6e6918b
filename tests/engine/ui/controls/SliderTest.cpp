#include "engine/ui/controls/Slider.h"

#include "tests/engine/ui/controls/ControlTest.h"

namespace QV
{
namespace
{

class SliderTest : public ControlTest
{
protected:
    /// Values from 10 to 20, on a track from (100, 100) to (200, 120) with a thumb of 10 x 10.
    Slider& AddSlider(const std::string& keys = "")
    {
        scene->ReleaseChildren();
        const std::string common = R"(x = 100, y = 100, width = 100, height = 20, button = 'frames',
            minY = 10, maxX = 100, maxY = 10, minValue = 10, maxValue = 20, value = 10,
            valueChanged = function(self) note(self.value) end, )";
        return AddToScene<Slider>("Slider", "{" + common + keys + "}", "slider");
    }
};

TEST_F(SliderTest, DraggedThumbGivesTheValueAndStopsAtTheEnds)
{
    const Slider& slider = AddSlider("onMouseLeftDownIn = noting 'down', onMouseLeftUpIn = noting 'up'");
    // Grabbed 3 off its middle, where it stays.
    MouseDown({103, 110});
    for (const PointF& point : {PointF(153, 300), PointF(900, 110), PointF(0, 0), PointF(128, 110)})
        MouseMove(point);
    EXPECT_EQ(slider.GetButton()->GetFrame(), 2);
    MouseUp({128, 110});
    MouseMove({190, 110});

    EXPECT_EQ(TakeNotes(), "10 down 15 20 10 12.5 up");
    EXPECT_EQ(slider.GetButton()->GetScreenLocation(), PointF(125, 110));
}

TEST_F(SliderTest, PressOnTheTrackJumpsThere)
{
    const struct
    {
        const char* keys;
        PointF point;
        float value;
    } cases[] = {
        {"", {175, 103}, 17.5f},
        {"", {175, 130}, 10},
        {"scale = 2", {250, 105}, 17.5f},
        {"vertical = true, height = 100, minX = 10, minY = 0, maxX = 10, maxY = 100", {105, 150}, 15},
        {"enabled = false", {175, 103}, 10},
        {"button = false", {175, 103}, 10},
        {"maxX = 0", {175, 103}, 10},
        {"maxValue = 10", {175, 103}, 10},
    };
    for (const auto& [keys, point, value] : cases)
    {
        const Slider& slider = AddSlider(keys);
        Click(point);
        EXPECT_FLOAT_EQ(slider.GetValue(), value) << keys;
    }
}

TEST_F(SliderTest, AssignedValuePlacesTheThumbUnclampedAndIsReportedOnce)
{
    const Slider& slider = AddSlider();
    const std::pair<const char*, float> cases[] = {{"slider.value = 25", 250},
                                                   {"slider.value = 25", 250},
                                                   {"slider.value = 5", 150},
                                                   {"slider.maxValue = 10", 100}};
    for (const auto& [script, thumbX] : cases)
    {
        Run(script);
        EXPECT_EQ(slider.GetButton()->GetScreenX(), thumbX) << script;
    }
    EXPECT_EQ(TakeNotes(), "25 5");
}

TEST_F(SliderTest, EndButtonsStepByATenthAndOutliveTheSliderHarmlessly)
{
    const Slider& slider =
        AddSlider("value = 18.5, incButton = 'frames', decButton = {class = 'Button', image = 'halves'}");
    EXPECT_EQ(slider.GetTotalWidth(), 130);
    EXPECT_EQ(slider.GetTotalHeight(), 20);
    for (const float x : {205.0f, 205.0f, 205.0f, 85.0f})
        Click({x, 110});
    EXPECT_EQ(TakeNotes(), "19.5 20 19");

    const SmartPtr<Button> orphan = slider.GetIncreaseButton();
    EXPECT_FALSE(AddSlider("enabled = false, incButton = 'frames'").GetIncreaseButton()->IsEnabled());
    orphan->FireOnClick();
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(SliderTest, HandlerMayDestroyTheSliderOrItsThumb)
{
    for (const std::string script : {"scene:releaseChildren()", "slider.button = nil"})
    {
        AddSlider("valueChanged = function() note 'changed'; " + script + " end");
        MouseDown({150, 110});
        MouseMove({160, 110});
        MouseUp({160, 110});
        EXPECT_EQ(TakeNotes(), "changed") << script;
    }
}

TEST_F(SliderTest, OnlyWhatDiffersFromAFreshSliderIsSerialized)
{
    Slider& slider = AddSlider();
    Run("slider:setMaxPos(80, 12)");
    Serialized(slider);
    EXPECT_TRUE(Eval("saved.maxX == 80 and slider.maxPos.y == 12 and saved.value == 10 and not saved.minX").ToBool());

    slider.Reset();
    Serialized(slider);
    EXPECT_TRUE(Eval("not (saved.maxX or saved.maxValue or saved.value or slider.button)").ToBool());
}

} // namespace
} // namespace QV
