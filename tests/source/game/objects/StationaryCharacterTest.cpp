#include "source/game/objects/StationaryCharacter.h"

#include "source/game/GameClasses.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

class StationaryCharacterTest : public LevelTest
{
protected:
    void RegisterClasses(ObjectFactory& factory) override { RegisterGameClasses(factory); }

    void SetUp() override
    {
        LoadLevel();
        Add<StationaryCharacter>("{class = 'StationaryCharacter', name = 'helper', x = 100, y = 100, returns = 0}");
        Run(R"(
            function walkTo(target) taskSystem:addTask{class = "WalkToTask", actor = helper, target = target} end
            function helper:backToWaitPosition()
                self.returns = self.returns + 1
                walkTo(self.waitPosition)
            end)");
    }
};

TEST_F(StationaryCharacterTest, GoesBackOnceAWhileAfterItsWork)
{
    Add<Object>("{class = 'Object', name = 'mess', x = 1500, y = 100}");
    Run("helper.walkSpeed = 200 taskSystem:addTask{class = 'WorkTask', actor = helper, target = mess, duration = "
        "5000}");
    ASSERT_TRUE(game.RunUntil("helper.hasWorkTask"));
    ASSERT_TRUE(game.RunUntil("not helper.hasWorkTask"));
    game.RunFor(3900);
    EXPECT_EQ(Number("helper.returns"), 0);

    game.RunFor(15000);
    EXPECT_EQ(Number("helper.returns"), 1);
    EXPECT_EQ(Number("helper.x"), 100);

    Run("helper:resetStationaryTimer()");
    game.RunFor(4100);
    EXPECT_EQ(Number("helper.returns"), 2);
}

TEST_F(StationaryCharacterTest, ItsTimerStandsStillOutOfServiceAndInStories)
{
    Run("helper.stationaryActive = false");
    game.RunFor(4100);
    Run("helper.stationaryActive = true");
    GetCurrentLevel()->StartStory(false, false, false);
    game.RunFor(4100);
    EXPECT_EQ(Number("helper.returns"), 0);
}

TEST_F(StationaryCharacterTest, ANewWalkReplacesTheOldOneOnlyOnDuty)
{
    Run("walkTo{1500, 100} walkTo{100, 400}");
    EXPECT_TRUE(game.RunUntil("helper.y == 400", 1000));

    Run("helper.stationaryActive = false walkTo{1500, 400} walkTo{100, 100}");
    EXPECT_TRUE(game.RunUntil("helper.x > 1400", 3000));
}

TEST_F(StationaryCharacterTest, ServesTheListedPlacesOrAllThatAreAllowed)
{
    const auto& nurse = Add<StationaryCharacter>("{class = 'StationaryCharacter', placeClasses = {'bed'}}");
    EXPECT_TRUE(nurse.ServesPlace("bed"));
    EXPECT_FALSE(nurse.ServesPlace("table"));

    Run("helper:disallowWorkAtPlaceClasses{'bed'}");
    EXPECT_FALSE(Get<StationaryCharacter>("helper").ServesPlace("bed"));
    EXPECT_TRUE(Get<StationaryCharacter>("helper").ServesPlace("table"));
}

} // namespace
