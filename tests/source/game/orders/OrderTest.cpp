#include "source/game/orders/Order.h"

#include "source/game/orders/OrderBalloon.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/tray/Tray.h"
#include "tests/source/game/support/GuestTest.h"

using namespace QV;

namespace
{

class OrderTest : public GuestTest
{
protected:
    void SetUp() override
    {
        AddImage("wide", {120, 110});
        OpenRestaurant();
    }

    /// Also the Lua global `order`, with its current step as `step`.
    std::shared_ptr<Order> Make(const std::string& description)
    {
        order = Order::Create(Eval(description));
        Eval("_G").SetField("order", order);
        Run("step = order and order.currentStep");
        return order;
    }

    /// What is still wanted, with "|" after each step.
    std::string Draw() const
    {
        std::string picture;
        for (const auto& step : order->GetSteps())
        {
            for (const OrderItem& item : step->productNames)
                picture += item.name.str() + " ";
            picture += "|";
        }
        return picture;
    }

    std::shared_ptr<Order> order;
};

TEST_F(OrderTest, DescriptionsGiveSteps)
{
    const struct
    {
        const char* description;
        const char* steps;
    } cases[] = {
        {"{'#tea', 'soup'}", "#tea #soup |"},
        {"{'#unknown', 4, 'soup', true, key = '#tea'}", "#soup |"},
        {"{'#unknown'}", ""},
        {"'#unknown'", "#unknown |"},
        {"{items = {'#cake'}, '#tea'}", "#cake |"},
        {"{steps = {{'#tea', '#tea'}, {'#unknown'}, 'cake'}, items = {'#cake'}}", "#tea #tea |#cake |"},
        {"nil", ""},
    };
    for (const auto& [description, steps] : cases)
    {
        ASSERT_TRUE(Make(description)) << description;
        EXPECT_EQ(Draw(), steps) << description;
    }
    EXPECT_EQ(Make("{steps = {'a', 'b'}, step = 1.9}")->currentStep, 1);
    EXPECT_EQ(Make("{steps = {'a', 'b'}, step = '1'}")->currentStep, 0);
    EXPECT_FALSE(Make("{class = 'Step'}"));
}

TEST_F(OrderTest, StepBooksTheFirstMatchAndTellsTheLevel)
{
    Make("{'#tea', '#tea#milk', '#tea', '#cake'}");
    Run("heard = {} function level:fireTrigger(...) heard[#heard + 1] = table.concat({...}, ',') end");
    EXPECT_EQ(Number("order:countProduct('#tea[hot')"), 3);

    EXPECT_TRUE(IsTrue("step:removeProduct('#tea[hot]', true) and step:removeProduct('#cake', false)"));
    EXPECT_FALSE(IsTrue("step:removeProduct('#cake', true)"));
    EXPECT_EQ(Joined("heard"), "orderDelivered,#tea[hot],#tea");
    EXPECT_EQ(Joined("step.productNames"), "#tea#milk #tea");

    Run("step:deliverAll()");
    EXPECT_EQ(Joined("order.allDeliveredProductNames"), "#tea #tea#milk #tea");
    EXPECT_TRUE(IsTrue("step.numProducts == 4 and step.numProductsLeft == 0 and #heard == 1"));
}

TEST_F(OrderTest, ATriggerMayChangeTheStepDuringADelivery)
{
    Make("{'#cake', '#tea'}");
    Run("function level:fireTrigger() step:removeProduct('#cake', false) for _ = 1, 9 do step:addProduct('x') end end");
    Run("step:removeProduct('#tea', true)");
    EXPECT_EQ(Joined("step.deliveredProductNames"), "#tea");
    EXPECT_EQ(Number("step:countProduct('#x')"), Number("step.numProductsLeft"));
}

TEST_F(OrderTest, DeliveryTakesWhatIsWantedOffTheTray)
{
    Make("{'#tea', '#tea', '#cake'}");
    Carry("{'#cake', '#tea', '#cake'}");
    Run("level.productSettings['#tea'].hot = true function level:onDeliver() return 1 end");
    EXPECT_EQ(Number("order:countItemsToDeliver(tray)"), 2);

    EXPECT_EQ(Joined("order:deliver(nil, tray)"), "#cake #tea");
    EXPECT_EQ(Get<Tray>("tray").GetProductCount(), 1);
    EXPECT_EQ(GetCurrentMorPlayer()->GetGameStatistics().hotProductsServed, 1);
    EXPECT_TRUE(IsTrue("order:deliver(nil, tray) == nil and order:deliver(nil, nil) == nil"));
}

TEST_F(OrderTest, BlockedSlotsAndAHandlingScriptLeaveProductsOnTheTray)
{
    Make("{'#tea', '#cake'}");
    Carry("{'#tea', '#cake'}");
    Tray& tray = Get<Tray>("tray");
    tray.GetProducts()[0]->SetTag(ProductTag::Blocked);
    Run("function level:onDeliver(_, _, names) offered = names return true end");

    EXPECT_TRUE(order->DeliverProducts({}, &tray).handled);
    EXPECT_EQ(Joined("offered"), "#cake");
    EXPECT_EQ(Joined("order:deliver(nil, tray)"), "#tea");
    EXPECT_EQ(tray.GetProductCount(), 2);
}

TEST_F(OrderTest, AChangeOfMindNeverGrowsTheStep)
{
    const auto longer = Make("{'a', 'b', 'c'}");
    const auto empty = Make("{}");
    Make("{'x', 'y'}");

    order->CopyCurrentStepFrom(*empty);
    EXPECT_EQ(Draw(), "#x #y |");
    order->CopyCurrentStepFrom(*longer);
    EXPECT_EQ(Draw(), "#a #b |");
    EXPECT_EQ(Joined("step.originalProductNames"), "#x #y");
}

TEST_F(OrderTest, BalloonFitsItsIconsInACentredGrid)
{
    const struct
    {
        const char* products;
        int perRow;
        PointF size;
        PointF lastSlot;
    } cases[] = {
        {"{'a'}", 2, {120, 120}, {0, 60}},
        {"{'a', 'b'}", 2, {214, 120}, {47, 60}},
        {"{'a', 'b', 'c'}", 2, {214, 214}, {-47, 154}},
        {"{'a', 'b', 'c'}", 0, {308, 120}, {94, 60}},
    };
    for (const auto& [products, perRow, size, lastSlot] : cases)
    {
        const auto balloon = Make(products)->CreateBalloon(perRow, 6, false);
        EXPECT_EQ(balloon->GetSize(), size) << products;
        EXPECT_EQ(balloon->GetSlots().back()->GetLocation(), lastSlot) << products;
        EXPECT_EQ(balloon->GetSlots().back()->GetParent()->GetLocation(), PointF(0, -size.y)) << products;
    }

    auto& balloon = Add<OrderBalloon>("{class = 'OrderBalloon', name = 'b', slots = {'wide', 3, 'box'}}");
    Run("b:autoSize() b:update(0)");
    EXPECT_EQ(balloon.GetSize(), PointF(116 + 2 * 82, 2 * 64));
}

TEST_F(OrderTest, ATooLongOrderEndsInTheTruncationMark)
{
    const auto balloon = Make("{'a', 'b', 'c', 'd', 'e'}")->CreateBalloon(2, 4, false);
    ASSERT_EQ(balloon->GetSlots().size(), 4u);
    const Sprite& last = *balloon->GetSlots().back();
    const GameNode& mark = *last.GetSibling();
    EXPECT_FALSE(last.IsVisible());
    EXPECT_TRUE(mark.IsVisible());
    EXPECT_EQ(mark.GetLocation(), last.GetLocation());

    balloon->ClearSlots();
    balloon->Update(9);
    EXPECT_EQ(order->CreateBalloon(2, 0, false)->GetSlots().size(), 1u);
}

} // namespace
