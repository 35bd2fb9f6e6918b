#include "source/game/objects/rails/OnRailsObject.h"

#include "source/game/level/MorLevel.h"
#include "tests/engine/platform/support/Loopback.h"
#include "tests/engine/platform/support/Media.h"
#include "tests/source/game/support/GuestTest.h"

using namespace QV;

namespace
{

constexpr const char* Script = R"(
    getClass("CallTask").start = function(task) task:func() end

    -- "1" to "4" lie in a row, with "H" and "X" below them. `keys` has further keys for any of them.
    function layRails(keys)
        spots = {["1"] = {200, 300}, ["2"] = {400, 300}, ["3"] = {600, 300}, ["4"] = {800, 300},
                 H = {300, 450}, X = {700, 450}}
        for name, spot in pairs(spots) do
            local old = level:getObject(name)
            if old then old.obsolete = true end
            level:add(table.copy_into({class = "OnRailsWaypoint", name = name, x = spot[1], y = spot[2]}, keys[name]))
        end
    end

    -- `visits` gets the name of every spot at which the bird comes to stand.
    function release(keys, path)
        if bird then bird.obsolete = true end
        visits = ""
        bird = level:add(table.copy_into(keys, {
            class = "OnRailsObject", name = "bird", x = 100, y = 100, baseAnimation = "perch",
            idleAnimationName = "perch", flyAnimationName = "flap", walkAnimationName = "hop",
            defaultFlySpeed = 400, defaultWalkSpeed = 4000, defaultTeleportDelay = 100,
            defaultMinIdleDuration = 100, defaultMaxIdleDuration = 100,
        }))
        bird:setupPathWaypoints(path or {"1", "2", "3", "4"})
        bird:setupWaypointTransitions()
    end

    function look()
        for name, spot in pairs(spots) do
            if bird.x == spot[1] and bird.y == spot[2] and visits:sub(-1) ~= name then visits = visits .. name end
        end
        return visits
    end
)";

class OnRailsObjectTest : public GuestTest
{
protected:
    void SetUp() override
    {
        for (const char* clip : {"perch", "flap", "hop", "sing", "land"})
            AddImage(clip, {240, 60}, "cols = 4");
        OpenRestaurant();
        Run(Script);
        Run("layRails{}");
    }

    OnRailsObject& Release(const std::string& keys, const std::string& path = "nil")
    {
        Run("release({" + keys + "}, " + path + ")");
        return Get<OnRailsObject>("bird");
    }

    /// All visits so far, once there are that many or the time is up.
    std::string Visits(std::size_t count, int limitMs = 4000)
    {
        (void)game.RunUntil("#look() >= " + std::to_string(count), limitMs);
        return Text("visits");
    }

    /// A bird that answers clicks, in a long rest at "1".
    void Perch(const std::string& keys)
    {
        Release("defaultEnableInteraction = true, defaultMinIdleDuration = 5000, defaultMaxIdleDuration = 5000, " +
                keys);
        ASSERT_EQ(Visits(1), "1");
        game.RunFor(100);
    }
};

TEST_F(OnRailsObjectTest, FollowsItsSequenceAndHomeModeInEveryWayOfMoving)
{
    const struct
    {
        const char* keys;
        std::string visits;
    } cases[] = {
        {"", "12341"},
        {"sequenceMode = 'Reversed'", "43214"},
        {"sequenceMode = 'Ping pong'", "12343212"},
        {"sequenceMode = 'Reversed ping pong'", "43212343"},
        {"homeWaypoint = 'H', homeMode = 'Never'", "1234"},
        {"homeMode = 'Always'", "123"},
        // At home it rests for good.
        {"homeWaypoint = 'H', homeMode = 'Always'", "H"},
        {"homeWaypoint = 'H', homeModeRandomness = 100", "H"},
        {"homeWaypoint = 'H', homeMode = 'Never', homeModeRandomness = 0", "H"},
        {"homeWaypoint = 'H', homeMode = 'Always', enableWaitOnWaypoints = false", "H1H2H3"},
    };

    for (const std::string mode : {"Fly", "Walk", "Teleport"})
    {
        for (const auto& [keys, visits] : cases)
        {
            Release("defaultMoveMode = '" + mode + "', " + keys);
            EXPECT_EQ(visits == "H" ? Visits(2, 800) : Visits(visits.size()), visits) << mode << ", " << keys;
        }
    }
}

TEST_F(OnRailsObjectTest, ChanceNeverPicksTheSameWaypointTwiceAndSkipsThoseThatAreNotOnThePath)
{
    Run("layRails{['3'] = {isEnabled = false}}");
    Release("sequenceMode = 'Random'", "{'1', 'nowhere', '3', '2', '1'}");
    EXPECT_THAT(Visits(6), testing::AnyOf("121212", "212121"));
}

TEST_F(OnRailsObjectTest, RestsWhenThereIsNoWayToGo)
{
    for (const auto& [keys, path] :
         {std::pair{"defaultMoveMode = 'Swim'", "nil"}, {"", "{}"}, {"enableMovement = false", "nil"}})
    {
        const OnRailsObject& bird = Release(keys, path);
        game.RunFor(500);
        EXPECT_EQ(bird.GetLocation(), PointF(100, 100)) << keys;
    }

    Run("bird:onClick()");
    EXPECT_EQ(Visits(2), "12") << "a click sets it going";
}

TEST_F(OnRailsObjectTest, RunsEachClickAction)
{
    const struct
    {
        const char* action;
        const char* visits;
    } cases[] = {{"Go home waypoint", "1H"}, {"Go exit waypoint", "1X"},
                 {"Go next waypoint", "12"}, {"Go random waypoint", "1[234]"},
                 {"Play animation", "12"},   {"Toggle movement", "1"},
                 {"Do nothing", "1"}};

    for (const auto& [action, visits] : cases)
    {
        Perch(std::string("homeWaypoint = 'H', homeMode = 'Never', exitWaypoint = 'X', onClickAnimationName = 'sing',"
                          "defaultOnClickAction = '") +
              action + "'");
        game.Click("bird");
        EXPECT_THAT(Visits(2, 1000), testing::MatchesRegex(visits)) << action;
    }
}

TEST_F(OnRailsObjectTest, TogglesItsMovementAndPlaysItsClickClipToTheEnd)
{
    Release("defaultOnClickAction = 'Toggle movement', enableOnClick = false, defaultMoveMode = 'Walk'");
    ASSERT_EQ(Visits(1), "1");
    game.Step();
    Run("bird:onClick()");
    EXPECT_EQ(Visits(2, 1000), "1");
    Run("bird:onClick()");
    EXPECT_EQ(Visits(3), "123");

    const OnRailsObject& bird = Release("defaultEnableInteraction = true, defaultOnClickAction = 'Play animation',"
                                        "onClickAnimationName = 'sing', onClickAnimationCycles = 3");
    ASSERT_EQ(Visits(1), "1");
    game.Step();
    Run("bird:onClick()");
    game.RunFor(600);
    EXPECT_EQ(bird.GetBaseAnimation(), "sing");
    EXPECT_FALSE(bird.IsClickable());
    EXPECT_EQ(Visits(3), "123");
}

TEST_F(OnRailsObjectTest, PassesClicksOnWithoutRunningInCircles)
{
    Run("rings = 0 level:add{class = 'Object', name = 'bell', onClick = function() rings = rings + 1 bird:onClick() "
        "end}");
    Perch("notifyOther = 'bell', notifyOnlyInWpt = '2', defaultOnClickAction = 'Go next waypoint'");
    Run("bird:onClick()");
    EXPECT_EQ(Number("rings"), 0);
    ASSERT_EQ(Visits(2), "12");
    Run("bird:onClick()");
    EXPECT_EQ(Number("rings"), 1);

    for (const char* keys : {"notifyOther = 'bird'", "notifyOther = 'nobody'",
                             "defaultOnClickAction = 'Go home waypoint'", "defaultOnClickAction = 'Go exit waypoint'"})
    {
        Perch(keys);
        EXPECT_TRUE(IsTrue("bird:onClick() and bird.targetWaypoint.name == '2'")) << keys;
    }
}

TEST_F(OnRailsObjectTest, WaitsForAClickAtAPausingWaypointAndLeavesAfterAnAction)
{
    Run("layRails{['2'] = {pauseUntilClick = true}, ['4'] = {waypointType = 'action', startAnimationWaitTime = 50}}");
    for (const auto& [mode, visits] : {std::pair{"Walk", "1234X"}, {"Fly", "12341"}})
    {
        Release(std::string("exitWaypoint = 'X', defaultMoveMode = '") + mode + "'");
        EXPECT_EQ(Visits(3, 1500), "12") << mode;
        game.Click("bird");
        EXPECT_EQ(Visits(5), visits) << mode;
    }
}

TEST_F(OnRailsObjectTest, ATransitionChangesOneLegInOneDirection)
{
    Run(R"(
        level:add{class = "OnRailsTransition", onRailsObject = "bird", waypointA = "1", waypointB = "2",
            customFlySpeed = 400, enableCustomPostFlyAnimation = true, customPostFlyAnimEnabled = true,
            postFlyAnimationName = "land"})");
    const OnRailsObject& bird = Release("defaultMoveMode = 'Teleport', defaultIdleDirection = 'Auto'", "{'1', '2'}");
    ASSERT_EQ(Visits(2), "12");
    game.Step();
    EXPECT_EQ(bird.GetBaseAnimation(), "land");
    EXPECT_TRUE(bird.IsFlippedHorizontal()) << "it flew to the right";

    ASSERT_TRUE(game.RunUntil("not bird.visible", 2000)) << "the way back is a teleport";
    game.Step(2);
    EXPECT_FALSE(bird.IsVisible());
    EXPECT_EQ(Visits(3), "121");
}

TEST_F(OnRailsObjectTest, APooledObjectWaitsAtHomeForItsSelector)
{
    Perch("usingOnrailsObjectSelector = true, homeWaypoint = 'H', homeMode = 'Never', exitWaypoint = 'X',"
          "onClickAnimationDuration = 50, defaultOnClickAction = 'Go exit waypoint'");
    Run("selector = level:add{class = 'OnRailsObjectSelector', onRailsObjects = {'bird'}} bird:onClick()");
    ASSERT_TRUE(game.RunUntil("not selector:isEnabled()", 2000));
    EXPECT_TRUE(IsTrue("not bird.visible and bird.x == 300 and bird.y == 450"));

    Run("visits = '' selector:setEnabled(true)");
    EXPECT_EQ(Visits(2), "H1");
    EXPECT_TRUE(IsTrue("bird.visible"));
}

TEST_F(OnRailsObjectTest, LeavesForBackstageWhenTheShiftIsOver)
{
    Perch("moveObjectAfterGameplay = true, objectBackstagePosition = {x = 1200, y = 100}");
    GetCurrentMorLevel()->OnShiftClose();
    ASSERT_TRUE(game.RunUntil("not bird.visible"));
    game.RunFor(200);
    EXPECT_TRUE(IsTrue("not bird.visible and bird.x == 1200"));
}

class OnRailsSoundTest : public OnRailsObjectTest
{
protected:
    // The test starts the game itself, once it is listening.
    void SetUp() override {}
};

TEST_F(OnRailsSoundTest, SoundsOnAClickOnArrivalAndOnlyAfterItsFirstPause)
{
    const Testing::Loopback output;
    content.Write("chirp.mp3", Testing::ReadMedia("tone440.mp3"));
    AddResource("{class = 'Sound', id = 'chirp', sections = 'test', file = 'chirp.mp3'}");
    OnRailsObjectTest::SetUp();
    const auto hears = [&output] {
        const bool heard = output.Listen().Level() > 0.01f;
        // To the end of the tone.
        output.Listen(3000);
        return heard;
    };

    Perch("defaultInteractionSound = 'chirp:test', defaultOccasionalSound = 'chirp:test',"
          "defaultOccasionalSoundMaxDelay = 2000");
    EXPECT_FALSE(hears());
    Run("bird:onClick()");
    EXPECT_TRUE(hears());
    game.RunFor(2000);
    EXPECT_TRUE(hears());

    Run("layRails{['1'] = {onArriveSound = 'chirp:test'}}");
    Perch("");
    EXPECT_TRUE(hears());
}

} // namespace
