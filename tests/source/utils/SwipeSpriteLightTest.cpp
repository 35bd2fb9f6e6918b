#include "source/utils/SwipeSpriteLight.h"

#include "source/utils/WidgetClasses.h"
#include "tests/engine/ui/support/UiTest.h"

using namespace QV;

namespace
{

constexpr int FrameMs = 16;
constexpr float Y = 50;

/// Three pages as wide as the window, and a button on the first.
class SwipeSpriteLightTest : public UiTest
{
protected:
    SwipeSpriteLightTest()
    {
        window.units = {1000, 768};
        RegisterWidgetClasses(factory);
        Run("events = '' clicks = 0");
        scroller = Add<SwipeSpriteLight>("SwipeSpriteLight", R"({
            stops = {500, 1500, 2500}, scrollLimitMin = -2000, scrollLimitMax = 0,
            scrollStart = function(self, stop) events = events .. 'start ' end,
            scrollStop = function(self, stop) events = events .. 'stop' .. stop end,
            children = {{class = 'Button', width = 1000, height = 100, onClick = function() clicks = clicks + 1 end}},
        })");
    }

    /// The last step decides between a slow release and a flick.
    void Drag(float from, float to, float lastStep)
    {
        MouseDown({from, Y});
        for (const float x : {(from + to) / 2, to - lastStep, to})
        {
            MouseMove({x, Y});
            Advance(FrameMs);
        }
        MouseUp({to, Y});
    }

    void Settle()
    {
        for (int frame = 0; frame < 200; ++frame)
            Advance(FrameMs);
    }

    SmartPtr<SwipeSpriteLight> scroller;
};

TEST_F(SwipeSpriteLightTest, ComesToRestOnAStop)
{
    const struct
    {
        int start;
        float from, to, lastStep;
        int stop;
    } cases[] = {{0, 900, 600, -2, 0}, {0, 900, 300, -2, 1}, {0, 900, 600, -30, 1}, {0, 900, 700, -60, 1},
                 {1, 100, 300, 60, 0}, {0, 100, 900, 60, 0}, {2, 900, 100, -60, 2}, {0, 990, 790, -1500, 1}};

    for (const auto& [start, from, to, lastStep, stop] : cases)
    {
        SCOPED_TRACE(testing::Message() << from << " to " << to << " ending with " << lastStep);
        scroller->JumpToStop(start);
        Run("events = ''");
        Drag(from, to, lastStep);
        Settle();
        EXPECT_NEAR(scroller->GetX(), -1000 * stop, 1);
        EXPECT_EQ(Eval("events").ToString().str(), "start stop" + std::to_string(stop));
    }
    EXPECT_EQ(Eval("clicks").ToInt(), 0);
}

TEST_F(SwipeSpriteLightTest, ASmallMoveIsStillAClick)
{
    Click({500, Y});
    Settle();
    EXPECT_EQ(Eval("events").ToString(), "");

    Drag(500, 440, -1);
    EXPECT_EQ(scroller->GetX(), 0);
    EXPECT_EQ(Eval("clicks").ToInt(), 2);
}

TEST_F(SwipeSpriteLightTest, StepsAndJumpsStayWithinTheStops)
{
    scroller->JumpToStop(7);
    EXPECT_EQ(scroller->GetX(), -2000);
    scroller->ScrollNext(75);
    EXPECT_TRUE(scroller->IsAtLastStop());

    scroller->ScrollPrevious(75);
    Settle();
    EXPECT_NEAR(scroller->GetX(), -1000, 1);

    scroller->ScrollToStop(-3, 0);
    Settle();
    EXPECT_NEAR(scroller->GetX(), 0, 1);
    EXPECT_TRUE(scroller->IsAtFirstStop());
}

TEST_F(SwipeSpriteLightTest, TakesItsStopsFromNamedChildrenInTheOrderOfTheirPlaces)
{
    const auto strip = Add<SwipeSpriteLight>("SwipeSpriteLight", R"({stopsByMagic = true, children = {
        {class = 'Sprite', name = 'c', x = 2450, width = 100}, {class = 'Sprite', name = 'a', x = 450, width = 100},
        {class = 'Sprite', x = 700}, {class = 'Sprite', name = 'b', x = 1450, width = 100}}})");

    strip->JumpToStop(1);
    EXPECT_EQ(strip->GetX(), -1000);
    EXPECT_FLOAT_EQ(strip->GetNeedleStopPosition(), 1);
}

} // namespace
