#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Table.h"
#include "tests/source/game/support/GuestTest.h"

using namespace QV;

namespace
{

class GroupVariantsTest : public GuestTest
{
protected:
    CustomerGroup& SpawnCarer()
    {
        OpenRestaurant("{class = 'Object', name = 'nurse'}", R"(
            carerCharacter = "nurse", babyId = {"boy", "girl"}, actionPositions = {{500, 500}, {1200, 500}},
            deliverPositions = {{500, 560}, {1200, 560}},
            makeCarerClickable = function() clickable = true end,
            removeCarerClickable = function() clickable = false end)");
        Run("level.productSettings['#tea'].carerActionIndex = 2 nurse = level:getObject('nurse')");
        CustomerGroup& group = Spawn(1, "class = 'CarerCustomerGroup'");
        EXPECT_TRUE(Reaches("Ordering"));
        return group;
    }
};

TEST_F(GroupVariantsTest, APatientAsksForCleaningAndLeavesTheBedDirty)
{
    OpenRestaurant("{class = 'Object', name = 'dummy'}", "class = 'Bed'");
    Run("dummy = level:getObject('dummy') t1.fakeCustomer = dummy stayAfterLeaving = true");
    Spawn(1, "class = 'BedCustomerGroup'");
    EXPECT_FALSE(IsTrue("group.main.visible"));
    ASSERT_TRUE(Reaches("Ordering"));
    EXPECT_TRUE(IsTrue("group.main.visible and not dummy.visible"));

    Serve("{'#tea'}");
    Run("group:doCleaningAppearance()");
    ASSERT_TRUE(Reaches("AskCleanToPay"));
    EXPECT_TRUE(IsTrue("t1.plateState == 'dirty' and group:isMoodDropping()"));
    Run("group:doCleaningAppearance()");
    EXPECT_FALSE(IsTrue("group:isMoodDropping()"));

    Run("group:leave(true)");
    EXPECT_TRUE(IsTrue("t1.plateState == 'dirty' and dummy.visible and not group.main.visible"));
    EXPECT_EQ(Joined("left"), "0:true");
}

TEST_F(GroupVariantsTest, ACarerOrdersAtTheActionPositionAndStaysImpatientWhileEating)
{
    CustomerGroup& group = SpawnCarer();
    EXPECT_EQ(group.GetMain()->GetWorldPosition(), PointF(1200, 500));
    EXPECT_EQ(group.GetTable()->GetWorkPos(), PointF(1200, 560));
    EXPECT_THAT(Text("group:getBabyId()"), testing::AnyOf("_boy", "_girl"));
    EXPECT_TRUE(IsTrue("clickable and not nurse.visible"));

    Serve("{'#tea'}");
    EXPECT_TRUE(IsTrue("group.state == 'Eating' and group:isMoodDropping() and not clickable"));
}

TEST_F(GroupVariantsTest, AnAngryCarerTakesTheBabyBackFirst)
{
    CustomerGroup& group = SpawnCarer();
    Run("states = {} stayAfterLeaving = true group:leave(false)");
    game.RunFor(450);
    EXPECT_EQ(Joined("states"), "CalmBaby");
    ASSERT_TRUE(Reaches("Leaving"));
    EXPECT_EQ(Joined("states"), "CalmBaby WalkToCradle Leaving");
    EXPECT_EQ(Joined("left"), "0:false");

    group.OnCustomerArrived(group.GetMain(), {});
    EXPECT_TRUE(IsTrue("nurse.visible and not group.main.visible"));
}

TEST_F(GroupVariantsTest, UntidyGuestsAreReplacedInTurnByTheDropperOfTheirLastToyAndThenPay)
{
    OpenRestaurant(R"({class = "DropperObject", name = "fakeCustomer1", visible = false},
        {class = "DropperObject", name = "fakeCustomer2", visible = false,
         ForceStar = function() playing = true end, ForceStop = function() playing = false end})");
    Run("wanted = {steps = {'#restock1a', '#restock2b'}} dropper = level:getObject('fakeCustomer2')");
    auto& dropper = Get<SpriteExt>("dropper");

    for (const int size : {2, 1})
    {
        SCOPED_TRACE(size);
        Run("left = {} t1.plateState = 'empty'");
        CustomerGroup& group = Spawn(size, "class = 'UntidyCustomerGroup'");
        ASSERT_TRUE(Reaches("Ordering"));
        Run("group:deliverProductsFromTray(nil, '#restock1a')");
        game.RunFor(2000);

        EXPECT_EQ(Text("group.state"), "Playing");
        EXPECT_EQ(Text("dropper.dropProductName"), "button#restock2b");
        EXPECT_EQ(dropper.GetY(), 700);
        EXPECT_TRUE(IsTrue("dropper.visible and playing and not group.main.visible and not group:isMoodDropping()"));

        dropper.SetLocation(1100, 900);
        Run("dropper:onDropDone()");
        EXPECT_EQ(group.GetMain()->GetLocation(), PointF(1100, 900));
        EXPECT_TRUE(IsTrue("not dropper.visible and not playing and group.main.visible and group:isMoodDropping()"));
        ASSERT_TRUE(Reaches("Paying"));
        Run("group:handleCustomerPay()");
        ASSERT_TRUE(game.RunUntil("group.__deleted"));
        EXPECT_THAT(Joined("left"), testing::MatchesRegex("([0-9]:true ?){" + std::to_string(size) + "}"));

        // The dropper still lists the group that has gone.
        Run("dropper:onDropDone()");
    }
}

TEST_F(GroupVariantsTest, WithoutADropperAnUntidyGuestGoesToPay)
{
    OpenRestaurant();
    Spawn(1, "class = 'UntidyCustomerGroup'");
    ASSERT_TRUE(Reaches("Ordering"));
    Serve("{'#tea'}");
    EXPECT_TRUE(Reaches("Paying"));
}

} // namespace
