#include "source/utils/SwipeSprite.h"

#include "source/utils/BiggerButton.h"
#include "source/utils/WidgetClasses.h"
#include "tests/engine/ui/support/UiTest.h"

using namespace QV;

namespace
{

constexpr int FrameMs = 20;

/// Four items of 200 in a band of 600: item i rests with the content at 200 - 200 i.
class SwipeSpriteTest : public UiTest
{
protected:
    SwipeSpriteTest()
    {
        RegisterWidgetClasses(factory);
        carousel = Add<SwipeSprite>("SwipeSprite", "{sceneWidth = 600}");
        scene->AddChild(carousel->GetContent());
        for (int index = 0; index < 4; ++index)
        {
            const auto item = MakeSmart<Sprite>();
            item->AddChildShared(MakeSmart<Sprite>(0, 0, 200, 100));
            dots.push_back(MakeSmart<Sprite>());
            carousel->AddItem(item, dots.back());
        }
        carousel->SetActiveItem(0, false);
    }

    /// One frame for each position, with the button held afterwards.
    void DragThrough(std::initializer_list<float> positions)
    {
        MouseDown({*positions.begin(), 300});
        for (const float x : positions)
        {
            window.mouse = {x, 300};
            MouseMove(window.mouse);
            Advance(FrameMs);
        }
    }

    void Settle()
    {
        for (int frame = 0; frame < 40; ++frame)
            Advance(FrameMs);
    }

    float ContentX() const { return carousel->GetContent()->GetX(); }

    SmartPtr<SwipeSprite> carousel;
    std::vector<SmartPtr<Sprite>> dots;
};

TEST_F(SwipeSpriteTest, GlidesToTheNearestItemOrOneFurtherAfterAFlick)
{
    const struct
    {
        int start;
        float second, third, last;
        int item;
    } cases[] = {{0, 480, 420, 415, 0}, {0, 480, 120, 115, 2}, {0, 480, 460, 420, 1}, {2, 520, 540, 580, 1},
                 {3, 480, 460, 420, 3}, {1, 480, 380, 420, 1}, {1, 495, 492, 490, 1}};

    for (const auto& [start, second, third, last, item] : cases)
    {
        SCOPED_TRACE(testing::Message() << "from item " << start << " to " << last);
        carousel->SetActiveItem(start, false);
        DragThrough({500, second, third, last});
        MouseUp(window.mouse);
        Settle();
        EXPECT_EQ(carousel->GetActiveItem(), item);
        EXPECT_FLOAT_EQ(ContentX(), 200.0f - 200 * item);
    }
}

TEST_F(SwipeSpriteTest, FollowsAtHalfSpeedBeyondTheFirstItem)
{
    DragThrough({100, 120, 320});
    EXPECT_FLOAT_EQ(ContentX(), 300);
}

TEST_F(SwipeSpriteTest, CommandsStopAtTheLastEnabledItem)
{
    carousel->itemFilter = [](int index) { return index < 3; };
    carousel->Refresh();
    const auto dot = MakeSmart<Sprite>();
    dot->SetTag(9);

    for (const auto& [command, item] : {std::pair("left", 0), {"right", 1}, {"dot", 2}, {"right", 2}})
    {
        carousel->HandleCommand(command, dot.Get());
        EXPECT_EQ(carousel->GetActiveItem(), item) << command;
    }
    EXPECT_TRUE(carousel->FindChild("left")->IsVisible());
    EXPECT_FALSE(carousel->FindChild("right")->IsVisible());
    EXPECT_EQ(dots[0]->GetFrame(), 0);
    EXPECT_EQ(dots[2]->GetFrame(), 1);
    EXPECT_EQ(dots[3]->GetFrame(), 2);
}

TEST_F(SwipeSpriteTest, WithoutItemsNoneIsActive)
{
    const auto empty = Add<SwipeSprite>("SwipeSprite");
    Settle();
    EXPECT_EQ(empty->GetActiveItem(), SwipeSprite::NoItem);
    EXPECT_EQ(empty->GetContent()->GetX(), 0);
}

TEST_F(SwipeSpriteTest, ItsArrowsCanBeHitFromAMarginAround)
{
    const auto button = MakeSmart<BiggerButton>();
    button->SetSize(100, 50);
    button->SetLocation(200, 100);

    EXPECT_TRUE(button->IsInside(160, 60));
    EXPECT_TRUE(button->IsInside(339.9f, 189.9f));
    EXPECT_FALSE(button->IsInside(340, 100));
    EXPECT_FALSE(button->IsInside(200, 190));
}

} // namespace
