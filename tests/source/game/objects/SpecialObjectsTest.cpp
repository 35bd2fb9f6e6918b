#include "source/cm/world/Character.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/customers/MoodHearts.h"
#include "source/game/objects/FollowCharacter.h"
#include "tests/source/game/support/GuestTest.h"

using namespace QV;

namespace
{

using SpecialObjectsTest = GuestTest;

TEST_F(SpecialObjectsTest, ABoatReplacesTheOrderOfItsGroup)
{
    OpenRestaurant({}, "class = 'FishingBoat'");
    Spawn();
    ASSERT_TRUE(Reaches("Ordering"));
    Serve("{'#tea'}");
    ASSERT_TRUE(Reaches("Eating"));

    Run("t1:secondOrder(hero, 'cake') t1:secondOrder(nil, 'cake')");
    EXPECT_EQ(Text("group.state"), "Eating");
    Run("t1:secondOrder(group, 'cake')");
    EXPECT_EQ(Text("group.state"), "Ordering");
    EXPECT_EQ(Joined("group.order.currentStep.productNames"), "#cake");

    Serve("{'#cake'}");
    EXPECT_TRUE(Reaches("Paying"));
}

TEST_F(SpecialObjectsTest, GestureGuestsLosePatienceWhileTheyEatAndHoldTheHeroUntilTheyGo)
{
    OpenRestaurant({}, "class = 'SpecialStationTable', values = {eatTimeOverride = 3000}");
    CustomerGroup& group = Spawn(1, "class = 'GestureCustomerGroup', moodHeartsGesturePosition = {x = 800, y = 570}");
    ASSERT_TRUE(Reaches("Ordering"));
    Serve("{'#tea'}");
    ASSERT_TRUE(Reaches("Eating"));
    Run("t1:addWaitHeroTask(hero)");
    game.RunFor(1200);
    EXPECT_TRUE(group.CanMoodDrop());
    EXPECT_EQ(group.GetHearts()->GetLocation(), PointF(50, -80));
    EXPECT_EQ(group.GetHearts()->GetAlpha(), 1);

    Run("group.state = 'HidingGesture'");
    game.RunFor(1100);
    EXPECT_EQ(group.moodTimer.time, 0);
    EXPECT_EQ(group.GetHearts()->GetAlpha(), 0);
    EXPECT_FALSE(Get<Character>("hero").IsIdle());

    Run("group.state = 'Eating'");
    ASSERT_TRUE(Reaches("Paying"));
    Run("group:handleCustomerPay()");
    ASSERT_TRUE(game.RunUntil("#left == 1"));
    EXPECT_TRUE(Get<Character>("hero").IsIdle());
}

TEST_F(SpecialObjectsTest, GestureGuestsGetThroughAtAPlainTableToo)
{
    OpenRestaurant();
    Spawn(2, "class = 'GestureCustomerGroup'");
    ASSERT_TRUE(Reaches("Ordering"));
    Run("group:deliverProductsFromTray(nil, '#tea')");
    ASSERT_TRUE(Reaches("Paying"));
    Run("group:handleCustomerPay()");
    EXPECT_TRUE(game.RunUntil("#left == 2"));
}

TEST_F(SpecialObjectsTest, AMomentWithoutATurnOrAWindowStillComesToItsEnd)
{
    OpenRestaurant();
    for (const auto& [durations, opens] : {std::pair{"momentDuration = 200", true}, {"circleDuration = 200", false}})
    {
        Run(std::string("moment = level:add{class = 'Moment', numStars = 2, endDuration = 100, ") + durations + "}");
        EXPECT_EQ(static_cast<bool>(game.RunUntil("moment.active", 250)), opens) << durations;
        EXPECT_TRUE(game.RunUntil("rawget(moment, 'finished')", 1000)) << durations;
    }
}

TEST_F(SpecialObjectsTest, AFollowerKeepsGoingToTheSpotNearestToItsObject)
{
    OpenRestaurant();
    auto& follower = Add<FollowCharacter>(R"({
        class = "FollowCharacter", name = "follower", x = 100, y = 100, followObject = "hero",
        waitPositions = {{x = 1050, y = 200}, {x = 1020, y = 200}, {x = 980, y = 200}, {x = 200, y = 400}},
        backToWaitPosition = function(self)
            taskSystem:addTask{class = "WalkToTask", actor = self, target = self.waitPosition}
        end})");
    EXPECT_EQ(follower.GetWaitPosition(), PointF(100, 100)) << "nothing resolves the name";

    Run("function level:resolveActor(name) return self:getObject(name) end");
    EXPECT_TRUE(game.RunUntil("follower.x == 1020 and follower.y == 200", 6000));
    Run("hero.x = 100");
    EXPECT_TRUE(game.RunUntil("follower.x == 200 and follower.y == 400", 6000));

    Run(R"(taskSystem:addTask{class = "Task", actor = follower, duration = 60000}
           taskSystem:addTask{class = "WalkToTask", actor = follower, target = {500, 400}})");
    EXPECT_TRUE(game.RunUntil("follower.x == 500", 1000)) << "a walk replaces every task";
}

} // namespace
