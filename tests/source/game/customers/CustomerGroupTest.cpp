#include "source/game/customers/CustomerGroup.h"

#include "source/cm/level/LevelLayer.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/MoodHearts.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/MorLevel.h"
#include "source/game/orders/Order.h"
#include "source/game/orders/OrderBalloon.h"
#include "tests/source/game/support/GuestTest.h"

using namespace QV;

namespace
{

class CustomerGroupTest : public GuestTest
{
protected:
    void SetUp() override { OpenRestaurant(); }

    CustomerGroup& SpawnOrdering(int size = 1, const std::string& fields = {})
    {
        CustomerGroup& group = Spawn(size, fields);
        EXPECT_TRUE(Reaches("Ordering"));
        return group;
    }

    static Sprite& Heart(const CustomerGroup& group, int index)
    {
        return dynamic_cast<Sprite&>(*group.GetHearts()->GetChildren().at(index));
    }

    /// "o" for a small heart, "O" for the full last one, "u" while that drains.
    static std::string DrawHearts(const CustomerGroup& group)
    {
        std::string picture;
        for (int index = 0; index < Mood::LevelCount; ++index)
        {
            const GameNode& inner = *Heart(group, index).GetFirstChild();
            if (Heart(group, index).IsVisible())
                picture += !inner.IsVisible() ? 'o' : inner.GetClipShape() ? 'u' : 'O';
        }
        return picture;
    }
};

TEST_F(CustomerGroupTest, AVisitRunsFromTheDoorToTheCheckout)
{
    Run(R"(wanted = {steps = {{'#tea', '#cake'}, {'#tea'}}}
           level.productSettings['#cake'].productTip = 2
           for key, value in pairs{moneyPerProductHappy = 10, tip = 10, tipHappy = 5, tableTipMultiplier = 1.5,
                                   moneyFullOrderAtOncePerProduct = 100, moneyCustomerChain2 = 1000} do
               level.values[key] = value
           end)");
    CustomerGroup& group = SpawnOrdering(2);
    EXPECT_TRUE(IsTrue("group.table == t1 and group.size == 2 and group.customers[1] == group.main"));
    EXPECT_EQ(group.GetOrderBalloon()->GetSlots().size(), 2u);

    // Making a product in between would break the chain.
    Serve("{'#tea', '#cake', '#tea'}");
    EXPECT_EQ(Text("t1.plateState"), "busy");
    ASSERT_TRUE(Reaches("Ordering"));
    Serve("{}");
    ASSERT_TRUE(Reaches("Paying"));
    EXPECT_FALSE(group.GetMain()->GetChair());
    EXPECT_TRUE(group.GetCustomers()[1]->GetChair());

    Run("group:handleCustomerPay()");
    ASSERT_TRUE(game.RunUntil("group.__deleted"));
    EXPECT_EQ(Joined("states"), "Lookout WalkingToTable Thinking Ordering Eating Thinking Ordering Eating "
                                "LookingForCounterPositionToPay WalkingToCounterFromTable InQueueAtCounter Paying "
                                "PayingAnimation Leaving");
    EXPECT_EQ(Joined("left"), "0:true 1:true");
    EXPECT_EQ(Text("t1.plateState"), "dirty");
    EXPECT_EQ(GetCurrentLevel()->GetScore(), 3 * 10 + 22 + 2 + 2 * 100 + 1000);
}

TEST_F(CustomerGroupTest, ACounterGuestOrdersAndPaysStanding)
{
    Run("level.values.quickBonusDuration = 2000 level.values.quickBonus = 50");
    SpawnOrdering(1, "place = 'counter', quickBonus = true, skipRegister = true, moneyPerProduct = 7");
    Serve("{'#tea'}");
    ASSERT_TRUE(Reaches("Leaving"));
    EXPECT_EQ(GetCurrentLevel()->GetScore(), 57);
}

TEST_F(CustomerGroupTest, ANeglectedGroupLosesItsHeartsAndLeaves)
{
    CustomerGroup& group = SpawnOrdering();
    game.RunFor(1000);
    EXPECT_EQ(DrawHearts(group), "oooO");
    EXPECT_EQ(group.GetHearts()->GetParent(), group.GetOrderBalloon());

    game.RunFor(1500);
    EXPECT_EQ(DrawHearts(group), "ooou");
    ASSERT_TRUE(game.RunUntil([&] { return Heart(group, 3).GetAlpha() == 0; }, 1500));
    EXPECT_EQ(Heart(group, 3).GetLocation(), PointF(33 + 20, 60));
    EXPECT_EQ(group.GetMood(), Mood::Happy);

    ASSERT_TRUE(game.RunUntil("group.mood == 2", 400));
    EXPECT_EQ(DrawHearts(group), "ooO");
    game.RunFor(3 * 4000 - 100);
    EXPECT_EQ(DrawHearts(group), "u");
    game.RunFor(200);
    EXPECT_EQ(Joined("left"), "0:false");
    EXPECT_EQ(Text("t1.plateState"), "empty");
}

TEST_F(CustomerGroupTest, ADeliveryInMidShakeRefillsTheHeart)
{
    CustomerGroup& group = SpawnOrdering(1, "startMood = 2.7");
    game.RunFor(3550);
    ASSERT_LT(Heart(group, 2).GetY(), 0);

    Serve("{'#tea'}");
    game.RunFor(900);
    EXPECT_EQ(group.GetMood(), Mood::Happy);
    EXPECT_EQ(DrawHearts(group), "oooO");
    EXPECT_EQ(Heart(group, 2).GetLocation(), PointF(0, 0));
    EXPECT_EQ(Heart(group, 2).GetAlpha(), 1);
    EXPECT_EQ(group.GetHearts()->GetParent(), GetCurrentLevel()->GetTopLayer());
    EXPECT_EQ(Number("floaters.addHearts.extraLabelValue"), 1);
}

TEST_F(CustomerGroupTest, TheLastHappyProductCountsAndADropForfeitsThePerfectGain)
{
    Run(R"(wanted = {'#cake', '#tea', '#tea#milk', '#cake'}
           level.productSettings = {['#cake'] = {increaseHappiness = 2}, ['#tea'] = {increaseHappiness = 1}})");
    CustomerGroup& group = SpawnOrdering();
    group.SetMood(Mood::Angry);

    Serve("{'#cake', '#tea', '#tea#milk'}");
    EXPECT_EQ(group.GetMood(), 1);
    EXPECT_EQ(group.GetOrderBalloon()->GetSlots().size(), 1u);
    EXPECT_FALSE(IsTrue("group:deliverProductsFromTray(nil, '#tea')"));
    EXPECT_TRUE(IsTrue("group:deliverProductsFromTray(nil, '#cake')"));
    EXPECT_EQ(group.GetMood(), 3);
    EXPECT_EQ(group.GetState(), "Eating");
}

TEST_F(CustomerGroupTest, AnUnhappyGroupGivesUpItsCoursesButNotAfterTheMenu)
{
    Run("wanted = {steps = {'menu', 'tea', 'cake'}} level.clickTableToPay = true");
    CustomerGroup& group = SpawnOrdering();
    group.SetMood(Mood::Annoyed);

    Run("group:deliverProductsFromTray(nil, '#menu')");
    ASSERT_TRUE(Reaches("Ordering"));
    Serve("{'#tea'}");
    ASSERT_TRUE(Reaches("WaitingForTableClick"));
    Serve("{}");
    ASSERT_TRUE(Reaches("WalkingToCounter"));
    EXPECT_FALSE(group.HasTable());
}

TEST_F(CustomerGroupTest, TheMenuComesFirstAndIsNotEaten)
{
    GetCurrentMorLevel()->AddPossibleProduct("#singleclick8-c");
    Spawn(2, "firstOrderMenu = true");
    ASSERT_TRUE(Reaches("OrderingMenu"));
    EXPECT_EQ(Joined("group.order.currentStep.productNames"), "#singleclick8-c #singleclick8-c");

    Run("for _ = 1, 2 do group:deliverProductsFromTray(nil, '#singleclick8-c') end");
    EXPECT_EQ(Text("group.state"), "Thinking");
    EXPECT_EQ(Joined("group.order.currentStep.productNames"), "#tea");
}

TEST_F(CustomerGroupTest, AShortMemoryOrderHidesUntilAHeartIsLost)
{
    Run("level.showMenuForShortTimeDuration = 500");
    OrderBalloon& balloon = *SpawnOrdering().GetOrderBalloon();
    game.RunFor(1100);
    EXPECT_EQ(balloon.GetSlots()[0]->GetAlpha(), 0);
    EXPECT_TRUE(balloon.FindChild("questionmark"));

    ASSERT_TRUE(game.RunUntil("group.mood == 2"));
    EXPECT_TRUE(balloon.AreSlotsShown());
    EXPECT_FALSE(balloon.FindChild("questionmark"));
    game.RunFor(600);
    EXPECT_FALSE(balloon.AreSlotsShown());
}

TEST_F(CustomerGroupTest, ADirtyTableIsWaitedAtForAWhile)
{
    Run("t1.plateState = 'dirty'");
    Spawn();
    ASSERT_TRUE(Reaches("WaitingAtDirtyTable"));
    ASSERT_TRUE(game.RunUntil("group.__deleted", 1200));
    EXPECT_EQ(Joined("left"), "0:false");

    Spawn();
    ASSERT_TRUE(Reaches("WaitingAtDirtyTable"));
    Run("t1.plateState = 'empty'");
    EXPECT_TRUE(Reaches("Ordering"));
}

TEST_F(CustomerGroupTest, TimersRoundToEvenAndStandStillInAStory)
{
    CustomerGroup& group = SpawnOrdering();
    Run("level.values.tableMoodDurationMultiplier = 0.5");
    for (const auto& [dropTime, duration] : {std::pair(3001, 1500), {3003, 1502}})
    {
        Run("level.values.moodDropTime = " + std::to_string(dropTime) + " group:resetMoodDropTimer()");
        EXPECT_EQ(Number("group.moodTimer.duration"), duration);
    }

    GetCurrentLevel()->StartStory(false, false, false);
    game.RunFor(2000);
    EXPECT_EQ(group.moodTimer.time, 0);
}

TEST_F(CustomerGroupTest, APaymentOfNothingIsNotRegistered)
{
    Run("level.productSettings['#tea'].productTip = 5");
    SpawnOrdering(1, "skipCounter = true, skipThinkAfterFirstStep = true");
    Serve("{'#tea'}");
    EXPECT_EQ(Joined("left"), "0:true");
    EXPECT_EQ(GetCurrentLevel()->GetScore(), 0);
    EXPECT_FALSE(GetCurrentMorLevel()->GetCheckout());
}

TEST_F(CustomerGroupTest, WhatScriptsRemoveDoesNotTrapAGroup)
{
    Spawn(2);
    ASSERT_TRUE(game.RunUntil([this] { return Get<Customer>("group.main").GetChair() != nullptr; }));
    Run("group.customers[2].obsolete = true");
    ASSERT_TRUE(Reaches("Ordering"));
    Run("group:leave(true)");
    game.Step(2);

    Spawn(2);
    ASSERT_TRUE(Reaches("Ordering"));
    Serve("{'#tea'}");
    ASSERT_TRUE(Reaches("WalkingToCounterFromTable"));
    Run("group.main.obsolete = true");
    ASSERT_TRUE(Reaches("Paying"));
    Run("group:leave(true) t1.plateState = 'empty'");

    Spawn();
    ASSERT_TRUE(Reaches("WalkingToTable"));
    Run("t1.obsolete = true");
    EXPECT_TRUE(Reaches("Leaving"));
}

TEST_F(CustomerGroupTest, EveryStateCanBeEnteredWithoutTableOrderOrHandlers)
{
    for (const char* kind : {"CustomerGroup", "BedCustomerGroup", "CarerCustomerGroup", "UntidyCustomerGroup"})
    {
        Run("stayAfterLeaving = true group = level.gameLayer:newChild{class = '" + std::string(kind) +
            "', customers = {newGuest()}}");
        for (const char* state :
             {"Lookout", "WaitingAtLookout", "WalkingToTable", "OrderingMenu", "Thinking", "Ordering", "Eating",
              "WaitingForTableClick", "AskCleanToPay", "WalkToActionPosition", "Playing", "Paying", "CalmBaby",
              "WalkToCradle", "WaitingAtDirtyTable", "Leaving", "Ordering"})
        {
            Run("group.state = '" + std::string(state) + "' group:onWorkFinish(nil) group:createOrderOverhead(true)");
            game.Step(2);
        }
        EXPECT_GT(Number("#left"), 0) << kind;
        Run("left = {} group.main.obsolete = true");
        EXPECT_TRUE(game.RunUntil("group.__deleted", 100)) << kind;
    }
}

TEST_F(CustomerGroupTest, ScriptsSetUpAndOverrideTheGroup)
{
    Run("empty = level.gameLayer:newChild{class = 'CustomerGroup', customers = {}}");
    EXPECT_TRUE(game.RunUntil("empty.__deleted", 50));

    Run(R"(level.values.tableStartMoodDropTimeMultiplier = nil
           group = level.gameLayer:newChild{class = 'CustomerGroup', place = 'table', allowConstructEmpty = true}
           group:addCustomer(level:add(newGuest()))
           group:addCustomer(t1)
           group.order = 'tea'
           group.order = nil
           group.table = 't1'
           group.table = 'counter'
           group.onStateEnter = function() end
           group.state = 'Leaving')");
    EXPECT_TRUE(IsTrue("group.size == 1 and #group.customers == 1 and group.moodTimer.duration == 8000"));
    EXPECT_EQ(Joined("group.order.currentStep.productNames"), "#tea");
    EXPECT_TRUE(IsTrue("group.state == 'Leaving' and group.table == t1 and #states == 0 and #left == 0"));
}

TEST_F(CustomerGroupTest, OnlyTheFirstEntertainmentCheersUp)
{
    SpawnOrdering(1, "startMood = 2");
    game.RunFor(500);
    Run("group:finishBeingEntertained() group:finishBeingEntertained()");
    EXPECT_TRUE(IsTrue("group.mood == 3 and group.moodTimer.time == 0 and group.hasBeenEntertained"));
}

} // namespace
