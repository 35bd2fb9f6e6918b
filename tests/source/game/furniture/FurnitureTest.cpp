#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/world/Queue.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Bed.h"
#include "source/game/furniture/BedQueue.h"
#include "source/game/furniture/Chair.h"
#include "source/game/furniture/Counter.h"
#include "source/game/objects/StationaryCharacter.h"
#include "source/game/tray/Tray.h"
#include "tests/source/game/support/RestaurantTest.h"

#include <set>

using namespace QV;

namespace
{

constexpr const char* FurnitureScript = R"(
    function addTable(name, chairCount, description)
        description = description or {}
        description.class, description.name = description.class or "Table", name
        local t = level:add(description)
        for n = 1, chairCount do
            level:add{class = "Chair", name = name .. "_chair" .. n, x = 600 + 100 * n, y = 500 - n,
                      workPos = {600 + 100 * n, 600}, platePosition = {5, 10}, direction = n == 2 and "left" or "right"}
        end
        t:cpp_onLevelInitialized()
        _G[name] = t
        return t
    end

    -- One line of that many positions for each further argument
    function addQueue(description, ...)
        local positions = {}
        for line, length in ipairs{...} do
            positions[line] = {}
            for n = 1, length do positions[line][n] = {x = 100 + 200 * line, y = 800 + 100 * n} end
        end
        description.queueDesc = {class = "Queue", positions = positions}
        description.collapse = description.class == "Counter"
        local station = level:add(description)
        station:onLevelInitialized()
        return station
    end

    function addGroup(size, place)
        local customers = {}
        for n = 1, size do customers[n] = {class = "Customer", x = 200, y = 1200, walkSpeed = 2000} end
        return level.gameLayer:newChild{class = "CustomerGroup", place = place or "table", customers = customers}
    end
)";

class FurnitureTest : public RestaurantTest
{
protected:
    void SetUp() override
    {
        AddImage("plate_right", {80, 20}, "cols = 2");
        AddImage("exclamation:gamescene", {20, 40});
        AddImage("tip2:ui", {160, 40}, "cols = 4");
        AddImage("product#tea:test_icons", {60, 60});
        AddScript(FurnitureScript);
        level = &Open(R"(
            values = {cleanDuration = 3000, moodDropTime = 50000, thinkTime = 50000, waitAtDirtyTableTime = 50000},
            metadifficultyMoodMultiplier = {1, 1, 1},
            generateOrderDescription = function() return {steps = {{"#tea"}}} end,
            fireTrigger = function(self, trigger) self.heard = (self.heard or "") .. trigger .. " " end,
        )");
    }

    CustomerGroup& AddGroup(int size, const std::string& place = "table")
    {
        return Get<CustomerGroup>("addGroup(" + std::to_string(size) + ", '" + place + "')");
    }

    CustomerGroup& Seat(Table& table, int size)
    {
        CustomerGroup& group = AddGroup(size);
        group.AssignTable(&table);
        group.SeatCustomers();
        return group;
    }

    testing::AssertionResult RunUntilIn(const CustomerGroup& group, const char* state)
    {
        return game.RunUntil([&] { return group.GetState() == state; }, 10'000) << " in " << group.GetState();
    }

    MorLevel* level = nullptr;
};

TEST_F(FurnitureTest, ATableFindsItsChairsByNumberUpToTheFirstGap)
{
    Run("level:add{class = 'Chair', name = 't_chair4'} rug = level:add{class = 'Sprite', name = 'rug', x = 70, y = "
        "80}");
    auto& table = Get<Table>("addTable('t', 2, {x = 50, y = 50, decoration1 = 'missing', decoration2 = 'rug'})");

    EXPECT_TRUE(IsTrue("t.numChairs == 2 and t:getChair().name == 't_chair1' and t:getChair(2):getTable() == t"));
    EXPECT_TRUE(IsTrue("not t:getChair(4) and not t:getChair(0) and not t:getChair('t_chair1')"));
    EXPECT_EQ(table.GetChairs().front()->GetName(), "t_chair2") << "it stands further back";
    EXPECT_EQ(Get<Sprite>("rug").GetParent(), &table);
    EXPECT_EQ(Get<Sprite>("rug").GetScreenLocation(), PointF(70, 80));
}

TEST_F(FurnitureTest, OneMealsPlatesTurnDirtyAndStayWhenTheGuestsStandUp)
{
    auto& table = Get<Table>("addTable('t', 3, {x = 700, y = 450, workPos = {1, 2}, cleanPosition = {3, 4},"
                             "dirtyPosition = {9, -9}})");
    Customer& first = *Seat(table, 2).GetMain();

    table.SetPlateState(PlateState::Busy);
    ASSERT_EQ(table.GetPlates().size(), 2u);
    const SmartPtr<Sprite> plate = table.GetPlates().front();
    EXPECT_EQ(plate->GetScreenLocation(), PointF(805, 508));
    EXPECT_EQ(plate->GetScaleX(), -1);

    Run("t:standUpCustomers() t.plateState = 'dirty' t.plateState = 'dirty'");
    EXPECT_EQ(first.GetLocation(), PointF(700, 600));
    EXPECT_FALSE(first.GetStation());
    EXPECT_EQ(plate->GetFrame(), 1);
    EXPECT_EQ(table.GetWorkPos(), PointF(3, 4));
    EXPECT_EQ(table.GetOverhead()->GetLocation(), PointF(9, -9));

    Run("t.autoClean = true t.plateState = 'dirty'");
    EXPECT_EQ(Text("t.plateState"), "empty");
    EXPECT_TRUE(plate->IsObsolete());
    EXPECT_EQ(table.GetWorkPos(), PointF(1, 2));
    EXPECT_EQ(Text("level.heard"), "tableDirty tableDirty ");
}

TEST_F(FurnitureTest, CleaningTakesItsTimeAndIsLeftToTheCleaner)
{
    auto& table = Get<Table>("addTable('t', 0, {plateState = 'dirty'})");
    Run("hero.actorCleanDurationMultiplier = 0.5 work(t)");
    game.RunFor(1400);
    EXPECT_TRUE(table.NeedsCleaning());
    EXPECT_FALSE(table.GetOverhead());
    game.RunFor(200);
    EXPECT_EQ(table.GetPlateState(), PlateState::Empty);
    EXPECT_EQ(Text("level.heard"), "tableDirty cleanTableStart ");

    level->SetCleaner(&Add<StationaryCharacter>("{class = 'StationaryCharacter', name = 'maid'}"));
    Run("function maid:isWorkActive() return true end t.plateState = 'dirty' work(t)");
    game.RunFor(2000);
    EXPECT_TRUE(table.NeedsCleaning());

    Run("work(t, level:add{class = 'Character', helperType = 'cleaner'})");
    game.RunFor(3100);
    EXPECT_FALSE(table.NeedsCleaning());
}

TEST_F(FurnitureTest, TheEntertainerCheersUpTheSeatedGroup)
{
    CustomerGroup& group = Seat(Get<Table>("addTable('t', 1, {entertainDuration = 800})"), 1);
    level->SetEntertainer(&Add<StationaryCharacter>("{class = 'StationaryCharacter', name = 'clown'}"));
    Run("function classes.Object:allowWork() return true end t.usedInGameplay = false");
    EXPECT_TRUE(IsTrue("t:allowWork(hero) and not t:allowWork(clown)"));
    Run("t.usedInGameplay = true work(t, clown)");

    game.RunFor(700);
    EXPECT_TRUE(group.IsMoodDropDisabled());
    game.RunFor(200);
    EXPECT_FALSE(group.IsMoodDropDisabled());
    EXPECT_TRUE(group.GetLuaTable().GetField("hasBeenEntertained"));
}

TEST_F(FurnitureTest, AGroupTakesTheFirstLineThatItCanReachAndFitsIn)
{
    auto& lookout = Get<TableQueue>("addQueue({class = 'TableQueue'}, 4, 2, 4)");
    const auto lineFor = [&](int size) {
        CustomerGroup& group = AddGroup(size);
        return lookout.PlaceGroup(group) ? group.GetMain()->GetQueueLink()->GetLineIndex() : Queue::NotFound;
    };

    EXPECT_EQ(lineFor(5), Queue::NotFound);
    EXPECT_EQ(lineFor(2), 1);
    EXPECT_EQ(lineFor(1), 2);
    lookout.GetQueue()->GetLines()[1][0]->ClearOccupant();
    lookout.GetQueue()->GetLines()[1][1]->ClearOccupant();
    EXPECT_EQ(lineFor(1), Queue::NotFound) << "the last line blocks the way";
}

TEST_F(FurnitureTest, TheSmallestTableThatFitsIsChosenAndTiesAreLeftToChance)
{
    Run("addTable('small', 1) addTable('a', 2) addTable('large', 4) addTable('b', 2) addTable('spa', 2, {place = "
        "'spa'})");
    auto& lookout = Get<TableQueue>("addQueue({class = 'TableQueue'}, 4, 4)");
    CustomerGroup& group = AddGroup(2);

    std::set<std::string> chosen;
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_TRUE(lookout.FindTableForGroup(group, false));
        chosen.insert(group.GetTable()->GetName().str());
        group.AssignTable(nullptr);
    }
    EXPECT_THAT(chosen, testing::ElementsAre("a", "b"));
    EXPECT_FALSE(lookout.FindTableForGroup(AddGroup(2, "spa"), false));
}

TEST_F(FurnitureTest, TheLargestGroupDependsOnTheFreeTablesAndTheTray)
{
    Run("addTable('pair', 2) addTable('large', 4) addTable('unused', 6, {usedInGameplay = false})");
    auto& lookout = Get<TableQueue>("addQueue({class = 'TableQueue'}, 4, 4)");
    EXPECT_EQ(lookout.GetMaxGroupSize(), 3);
    lookout.GetLuaField("traySizeDeterminesCustomerGroupSize") = false;

    Seat(Get<Table>("large"), 1);
    EXPECT_EQ(lookout.GetMaxGroupSize(), 2);
    Seat(Get<Table>("pair"), 1);
    EXPECT_EQ(lookout.GetMaxGroupSize(), 4);
}

TEST_F(FurnitureTest, AGroupWaitsBesideADirtyTableAndOrdersOnceItIsClean)
{
    auto& table = Get<Table>("addTable('t', 2, {skipThink = true, plateState = 'dirty', highlightCustomers = true})");
    Run("addQueue({class = 'TableQueue', name = 'table'}, 2, 2)");
    CustomerGroup& group = AddGroup(2);
    group.Arrive();

    ASSERT_TRUE(RunUntilIn(group, CustomerGroupState::WaitingAtDirtyTable));
    EXPECT_FALSE(table.GetChairOfOccupant(group.GetMain()));

    table.ResetAfterCleaning();
    ASSERT_TRUE(RunUntilIn(group, CustomerGroupState::Ordering));
    EXPECT_EQ(table.GetChairOfOccupant(group.GetMain()), table.GetChairByIndex(0));
    EXPECT_EQ(table.GetPlateState(), PlateState::Occupied);
    EXPECT_EQ(group.moodTimer.duration, 100'000);
    EXPECT_TRUE(group.GetMain()->IsClickable());
}

TEST_F(FurnitureTest, APatientInADirtyBedAsksForCleaningBeforeOrdering)
{
    auto& bed = Get<Bed>("addTable('b', 1, {class = 'Bed', noPlates = true, autoClean = true})");
    auto& lookout = Get<BedQueue>("addQueue({class = 'BedQueue'}, 1, 1)");
    CustomerGroup& group = Seat(bed, 1);

    bed.SetPlateState(PlateState::Dirty);
    EXPECT_EQ(bed.GetPlates().size(), 1u);
    EXPECT_FALSE(bed.NeedsCleaning());

    lookout.OnGroupSeated(group);
    EXPECT_EQ(group.GetState(), CustomerGroupState::AskCleanToOrder);
    EXPECT_TRUE(bed.NeedsCleaning());
    bed.ResetAfterCleaning();
    EXPECT_EQ(bed.GetPlateState(), PlateState::Occupied);
}

TEST_F(FurnitureTest, AGroupThatFindsTheCounterFullAsksAgain)
{
    auto& counter = Get<Counter>("addQueue({class = 'Counter', name = 'counter', workPositions = {}}, 2, 1)");
    counter.LimitRowCount(1);
    CustomerGroup& first = AddGroup(1, "counter");
    CustomerGroup& second = AddGroup(1, "counter");
    first.Arrive();
    game.Step();
    second.Arrive();

    ASSERT_TRUE(RunUntilIn(first, CustomerGroupState::Thinking));
    EXPECT_EQ(counter.GetMaxGroupSize(), 0);
    EXPECT_NE(second.GetState(), CustomerGroupState::WalkingToCounter);

    first.Leave(true);
    EXPECT_TRUE(RunUntilIn(second, CustomerGroupState::Thinking));
}

TEST_F(FurnitureTest, TheCounterShowsTheTipOfWhoeverPaysAtTheFront)
{
    auto& tip = Add<SpriteExt>("{class = 'SpriteExt', name = 'tip'}");
    Run("level.values.tipClass = 2 addQueue({class = 'Counter', name = 'counter', tipAsset1 = 'tip',"
        "workPositions = {{7, 8}}}, 2)");
    CustomerGroup& group = AddGroup(1, "counter");
    group.Arrive();
    ASSERT_TRUE(RunUntilIn(group, CustomerGroupState::Thinking));
    EXPECT_EQ(group.GetMain()->GetWorkPos(), PointF(7, 8));
    EXPECT_EQ(tip.GetAlpha(), 0);

    group.SetMood(Mood::Ecstatic);
    group.GetPlaceHandler()->OnOrderServed(group);
    EXPECT_EQ(tip.GetAlpha(), 1);
    EXPECT_EQ(tip.GetFrame(), 3);

    group.Leave(true);
    EXPECT_EQ(tip.GetAlpha(), 0);
    EXPECT_FALSE(group.GetMain()->GetQueueLink());
}

TEST_F(FurnitureTest, TheCounterFadesOutOnlyTheBagsThatItHolds)
{
    auto& counter = Add<Counter>("{class = 'Counter'}");
    GameNode& bags = *counter.GetFirstChild();
    bags.AddChild(new Sprite);
    counter.SetBagsInactive();
    const GameNode* later = bags.AddChild(new Sprite);

    game.RunFor(900);
    EXPECT_THAT(bags.GetChildren(), testing::ElementsAre(later));
}

} // namespace
