#include "source/cm/world/Character.h"

#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/Queue.h"
#include "source/cm/world/QueueStation.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

class CharacterTest : public LevelTest
{
protected:
    Character& AddCharacter(const std::string& fields)
    {
        return Add<Character>("{class = 'Character', " + fields + "}");
    }
};

TEST_F(CharacterTest, ItsDescriptionLiesOverItsTypeAndTheDefaultType)
{
    AddScript(R"(characterTypes = {
        default = {a = "default", b = "default", c = "default", valueAdders = {walkSpeed = 1}},
        cook = {b = "cook", c = "cook", verticalWalkMultiplier = 0.5},
        ping = {traits = "pong", a = "ping"},
        pong = {traits = "ping", a = "pong", b = "pong"},
    })");
    LoadLevel();

    EXPECT_EQ(AddCharacter("traits = 'cook', c = 'own', verticalWalkMultiplier = 'x'").verticalWalkMultiplier, 0.5f);
    EXPECT_EQ(Text("cook.a .. cook.b .. cook.c"), "defaultcookown");
    EXPECT_TRUE(IsTrue("cook.valueAdders ~= characterTypes.default.valueAdders"));
    EXPECT_EQ(AddCharacter("traits = 'unknown'").GetName(), "unknown");

    AddCharacter("name = 'circular', traits = 'ping'");
    EXPECT_EQ(Text("circular.a .. circular.b"), "pingpong");
    Run("characterTypes.default.traits = 'cook' characterTypes.default.setup = {d = 1}");
    AddCharacter("name = 'plain'");
    EXPECT_EQ(Number("plain.d"), 1);
}

TEST_F(CharacterTest, EveryStateButTheEmptyOneCallsItsHooks)
{
    LoadLevel();
    AddCharacter("name = 'c'");
    Run(R"(
        log = ""
        function c:onStateLeave(old, new) log = log .. ("<%s,%s,%s"):format(old, new, self.state) end
        function c:onStateEnter(new, old) log = log .. (">%s,%s,%s"):format(new, old, self:getState()) end
        c.state = "a" c:setState("a") c.state = "")");
    EXPECT_EQ(Text("log"), ">a,,a<a,a,a>a,a,a<a,,a");
}

TEST_F(CharacterTest, IsNotRoundedToPixelsWhileItWalks)
{
    LoadLevel();
    Character& character = AddCharacter("");
    character.SetRoundPos(true);
    for (const char* state : {"walking", "walking", "idle"})
    {
        character.SetState(state);
        EXPECT_EQ(character.HasFlag(eGraphicsSettingsFlag::RoundPos), character.GetState() == "idle");
    }
}

TEST_F(CharacterTest, WalkFrameTimeFollowsSpeedAndDirection)
{
    const struct
    {
        const char* fields;
        const char* clip;
        int frameTime;
    } cases[] = {
        {"direction = 'left'", "walk", 50},
        {"direction = 2.9", "sleepwalk", 50},
        {"direction = 'up'", "walk", 66},
        {"direction = 7, emotion = 'sad'", "walk", 66},
        {"direction = 'right', emotion = 'sad'", "walk", 10},
        {"direction = 'right', emotion = 'sad', baseAnimation = 'cook_RUN'", "walk", 100},
        {"direction = 'left', walkSpeed = -5", "walk", 30000},
        {"direction = 'left'", "Walk", 100},
    };
    LoadLevel();
    for (const auto& [fields, clip, frameTime] : cases)
    {
        const Character& character = AddCharacter(
            std::string("walkFrameDistanceHor = 30, walkFrameDistanceVer = 20, verticalWalkMultiplier = 0.5,"
                        "walkFrameDistanceList = {sad = 6, RUN = 60}, ") +
            fields);
        EXPECT_EQ(character.GetDefaultFrameTime(clip), frameTime) << fields;
    }
}

TEST_F(CharacterTest, TurningKeepsThePlaceInTheStepCycle)
{
    AddImage("cook_walk_down", {360, 100}, "cols = 9");
    AddImage("cook_walk_right", {300, 120}, "cols = 5");
    AddImage("cook_walk_right_sad", {300, 120}, "cols = 5");
    LoadLevel();
    Character& cook = AddCharacter("baseAnimation = 'cook', allowAutoHorizontalFlip = true");
    cook.PlayAnimationDesc("walk", Animation::Endless);
    cook.SetFrame(5);
    cook.SetDirection(Character::Down);
    EXPECT_EQ(cook.GetFrame(), 5);

    cook.SetDirection(Character::Left);
    EXPECT_EQ(cook.GetAnimationFull(), "cook_walk_right");
    EXPECT_TRUE(cook.IsFlippedHorizontal());
    EXPECT_EQ(cook.GetFrame(), 2);
    EXPECT_EQ(cook.GetAnchorOffset(), PointF(30, 120));

    cook.SetEmotion("sad");
    EXPECT_EQ(cook.GetAnimationFull(), "cook_walk_right_sad");
}

TEST_F(CharacterTest, ItsStationAndItsQueuePlaceChangeItsValuesAndItsWorkTarget)
{
    LoadLevel();
    Character& character = AddCharacter("x = 1, y = 1");
    Station& seat = Add<Station>("{class = 'Station', workPos = {2, 2}, valueMultipliers = {walkSpeed = 0.5},"
                                 " valueAdders = {walkSpeed = 100}}");
    Add<Object>("{class = 'Object', name = 'stool', workPos = {3, 3}, valueAdders = {walkSpeed = 50}}");
    auto& line = Add<QueueStation>("{class = 'QueueStation', valueMultipliers = {walkSpeed = 2},"
                                   " queueDesc = {class = 'Queue', positions = {{'stool'}}}}");
    line.OnLevelInitialized();
    const auto expect = [&character](float speed, float work) {
        EXPECT_EQ(character.GetWalkSpeed(), speed);
        EXPECT_EQ(character.GetWorkTarget().GetPosition(), PointF(work, work));
    };

    character.SetQueueLink(line.GetQueue()->FindFreePosition());
    expect(1300, 3);
    seat.Place(&character);
    expect(900, 2);

    seat.SetObsolete(true);
    line.SetObsolete(true);
    game.Step();
    expect(600, 1);
}

using StationTest = CharacterTest;

TEST_F(StationTest, HoldsItsOccupantUntilItLeavesByTheExit)
{
    AddImage("box_inside", {100, 100});
    const Level& level = LoadLevel();
    Station& seat =
        Add<Station>("{class = 'Station', name = 'seat', exitPos = {300, 250}, insideAppearance = 'inside'}");
    Character& guest = AddCharacter("name = 'guest', baseAnimation = 'box', x = 600, y = 600");
    AddCharacter("name = 'other'");

    Run("seat:place(guest) seat:place(guest) seat:place(nil)");
    seat.AddChild(&guest);
    EXPECT_TRUE(IsTrue("seat:getOccupant(0.9) == guest and seat:getOccupant(1) == nil and guest.station == seat"));
    EXPECT_TRUE(IsTrue("seat:canPlace(guest) and not seat:canPlace(other) and not seat:leave(other)"));
    EXPECT_EQ(guest.GetAnimationFull(), "box_inside");
    EXPECT_TRUE(seat.IsInside(600, 550));

    EXPECT_TRUE(IsTrue("seat:leave(guest) and guest.station == nil and seat:canPlace(other)"));
    EXPECT_EQ(guest.GetLocation(), PointF(300, 250));
    EXPECT_EQ(guest.GetParent(), level.GetGameLayer());
    EXPECT_EQ(guest.GetAnimationFull(), "box");

    const ActorLock lock = seat.Lock();
    EXPECT_FALSE(seat.CanPlace(&guest));
}

TEST_F(StationTest, TheShadowLeavesWithItsCharacter)
{
    AddImage("box_shadow", {100, 10});
    LoadLevel();
    Station& seat = Add<Station>("{class = 'Station', x = 500, y = 500, exitPos = {300, 250}}");
    Character& guest = AddCharacter("baseAnimation = 'box'");
    seat.Place(&guest);
    seat.AddChild(&guest);

    seat.Leave(&guest);
    EXPECT_EQ(guest.GetShadow()->GetLocation(), PointF(300, 250));
}

TEST_F(StationTest, AnExitCountsOnlyWithTwoPositiveCoordinates)
{
    const struct
    {
        const char* station;
        PointF end;
    } cases[] = {
        {"class = 'Station'", {70, 80}},
        {"class = 'Station', exitPos = {0, 250}", {5, 5}},
        {"class = 'Station', exitPos = {x = 300}", {5, 5}},
        {"class = 'QueueStation', exitPos = {300, 250}", {5, 5}},
    };
    LoadLevel();
    for (const auto& [fields, end] : cases)
    {
        Station& station = Add<Station>(std::string("{x = 70, y = 80, ") + fields + "}");
        Character& guest = AddCharacter("x = 5, y = 5");
        station.Place(&guest);
        station.Leave(&guest);
        EXPECT_EQ(guest.GetLocation(), end) << fields;
    }
}

TEST_F(StationTest, ALeavingCharacterThatNobodyElseHoldsIsReleased)
{
    LoadLevel();
    Station& station = Add<Station>("{class = 'Station', characterPosRel = false}");
    SmartPtr<Character> held = MakeSmart<Character>();
    const WeakPtr<Character> guest = held;
    station.Place(held.Get());
    held.Reset();

    EXPECT_TRUE(station.Leave(guest.Get()));
    EXPECT_TRUE(guest.IsExpired());
}

} // namespace
