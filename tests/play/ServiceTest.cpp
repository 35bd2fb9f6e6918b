#include "engine/graphics/Image.h"
#include "engine/ui/Sprite.h"
#include "source/cm/world/Character.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/customers/MoodHearts.h"
#include "tests/play/support/GameTest.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

/// Days in the sample game's rooms, with prices of their own so that its tuning may change.
constexpr const char* DayScript = R"(
    QV.settings.usehints = false
    states = {}

    local values = {
        maxTraySize = 3, closeDelay = 1000, moodDropTime = 60000, thinkTime = 500, eatTime = 1000,
        lookoutDuration = 3000, waitAtDirtyTableTime = 3000,
        moneyPerProductAngry = 10, moneyPerProductAnnoyed = 20, moneyPerProductNormal = 30,
        moneyPerProductHappy = 40, moneyPerProductEcstatic = 50, tip = 1, tipNormal = 2, tipHappy = 4, tipEcstatic = 6,
        moneyFullOrderAtOncePerProduct = 3, moneyCustomerChain2 = 100, cleanStoreBonus = 0, fullStockedStoreBonus = 0,
    }
    local stations = {"coffee", "cake", "waffle", "berries", "icecream", "milk"}

    function cafe(tableCount) return Cafe.room(tableCount, stations) end
    function house() return House.room(0, stations, true) end

    function guests(size, wishes, keys)
        local kinds = {}
        for index = 1, size do kinds[index] = "gardener" end
        return Guests.arrive(200, kinds, with({wishes = wishes}, keys))
    end

    function day(room, triggers, keys)
        keys = keys or {}
        levelDesc = Day.describe(room, with(keys, {
            dontShowEpisodeDialog = true, triggers = triggers, values = with(values, keys.values),
            metadifficultyMoodMultiplier = {1, 1, 1},
            productSettings = {
                ["#coffee"] = {}, ["#cake"] = {}, ["#milk"] = {}, ["#waffle#berries"] = {productTip = 15},
                ["#icecream"] = {meltDuration = 3000},
            },
            onCustomerGroupStateEnter = function(_, entering, state)
                group, states[#states + 1] = entering, state
            end,
        }))
    end

    function carried()
        local names = {}
        for index, product in ipairs(level:getTray(hero).products) do names[index] = product.name end
        return table.concat(names, " ")
    end
)";

// What a group pays for each product and as its tip. Serving a single course before any heart is lost makes it
// ecstatic.
constexpr int HappyPrice = 40;
constexpr int HappyTip = 1 + 4;
constexpr int EcstaticPrice = 50;
constexpr int EcstaticTip = 1 + 6;
constexpr int FullOrderBonusPerProduct = 3;

class ServiceTest : public GameTest
{
protected:
    /// The arguments of the script's `day`.
    void OpenDay(const std::string& arguments)
    {
        OpenLevel(DayScript + ("day(" + arguments + ")"));
        ASSERT_TRUE(game.RunUntil("level.isPlaying"));
    }

    void ClickObject(const std::string& name) { game.Click("level:getObject('" + name + "')"); }

    /// Clicks the stations in a row, and waits until the hero has done all that she will.
    void Fetch(std::initializer_list<const char*> stations)
    {
        for (const char* station : stations)
            ClickObject(station);
        Character* hero = game.Get<Character>("hero");
        ASSERT_TRUE(game.RunUntil([hero] { return hero->IsIdle(); }));
    }

    [[nodiscard]] testing::AssertionResult Reaches(const std::string& state)
    {
        return game.RunUntil("states[#states] == '" + state + "'") << "; the states were " << States();
    }

    /// Without another click.
    [[nodiscard]] testing::AssertionResult ShiftEnds()
    {
        return game.RunUntil("scene:hasDialog('levelDone')", 90'000) << "; the states were " << States();
    }

    std::string States() { return game.Text("table.concat(states, ' ')"); }
    std::string Carried() { return game.Text("carried()"); }
    double Score() { return game.Number("level.score"); }
};

TEST_F(ServiceTest, AGroupIsSeatedServedAndCheckedOutAndItsTableIsCleaned)
{
    OpenDay("cafe(1), {guests(2, {{'#cake', '#coffee'}})}, {values = {cleanStoreBonus = 1000, closeDelay = 40000}}");
    ASSERT_TRUE(Reaches("Ordering"));
    EXPECT_TRUE(game.IsTrue("group.customers[1].chair and group.customers[2].chair"));
    EXPECT_NE(game.Text("group.customers[1].name"), game.Text("group.customers[2].name")) << "twins";

    Fetch({"coffee", "cake"});
    EXPECT_EQ(Carried(), "#coffee #cake");
    ClickObject("table1");
    ASSERT_TRUE(Reaches("Paying"));
    EXPECT_EQ(Carried(), "");
    ClickObject("counter");
    ASSERT_TRUE(Reaches("Leaving"));
    EXPECT_EQ(States(), "Lookout WalkingToTable Thinking Ordering Eating LookingForCounterPositionToPay "
                        "WalkingToCounterFromTable InQueueAtCounter Paying PayingAnimation Leaving");

    EXPECT_EQ(game.Text("level:getObject('table1').plateState"), "dirty");
    ClickObject("table1");
    ASSERT_TRUE(game.RunUntil("level:getObject('table1').plateState == 'empty'"));
    ASSERT_TRUE(ShiftEnds());
    EXPECT_EQ(Score(), 2 * (EcstaticPrice + FullOrderBonusPerProduct) + EcstaticTip + 1000);
}

// Five looks for eight guests who all ask for the same one: no look is worn three times while another is worn once.
TEST_F(ServiceTest, AFullRoomSharesTheLooksOut)
{
    OpenDay("cafe(4), {guests(2, {{'#coffee'}}), guests(2, {{'#coffee'}}), guests(2, {{'#coffee'}}), "
            "guests(2, {{'#coffee'}})}");
    ASSERT_TRUE(game.RunUntil("#level.customerGroups == 4"));
    game.Run(R"(
        looks, fewest, most = {}, math.huge, 0
        for _, group in ipairs(level.customerGroups) do
            for _, guest in ipairs(group.customers) do looks[guest.name] = (looks[guest.name] or 0) + 1 end
        end
        for _, kind in ipairs(Guests.kinds) do
            fewest, most = math.min(fewest, looks[kind] or 0), math.max(most, looks[kind] or 0)
        end
    )");
    EXPECT_EQ(game.Number("most"), 2);
    EXPECT_EQ(game.Number("fewest"), 1);
}

TEST_F(ServiceTest, AGuestFadesInAtTheDoorAndOutAgain)
{
    OpenDay("cafe(1), {guests(1, {{'#coffee'}})}");
    ASSERT_TRUE(game.RunUntil("#level.customerGroups > 0"));
    game.Run("guest = level.customerGroups[1].main");
    ASSERT_TRUE(game.RunUntil("guest.alpha > 0"));
    EXPECT_LT(game.Number("guest.alpha"), 0.5);
    ASSERT_TRUE(game.RunUntil("guest.alpha > 0.4"));
    game.Screenshot("guest-fading-in");
    EXPECT_LT(game.Number("guest.alpha"), 0.6);

    ASSERT_TRUE(PlayUntil("states[#states] == 'Leaving'"));
    ASSERT_TRUE(game.RunUntil("guest.alpha < 1"));
    EXPECT_GT(game.Number("guest.alpha"), 0.5);
}

TEST_F(ServiceTest, ThePlateShowsTheDishThatWasServedUntilItIsUsed)
{
    OpenDay("cafe(1), {guests(1, {{'#cake'}})}");
    game.Run("level.productSettings['#cake'].plate = Stations.productSettings()['#cake'].plate");
    Fetch({"cake"});
    ASSERT_TRUE(Reaches("Ordering"));
    ClickObject("table1");
    ASSERT_TRUE(Reaches("Eating"));
    const auto* plate = game.Get<QV::Sprite>("level:getObject('table1'):getChild('PlatesNode'):firstChild()");
    ASSERT_TRUE(plate && plate->GetImage());
    EXPECT_THAT(plate->GetImage()->GetName().str(), testing::HasSubstr("plate-cake"));
    EXPECT_EQ(plate->GetFrame(), 0);
    ASSERT_TRUE(game.RunUntil("level:getObject('table1').plateState == 'dirty'"));
    EXPECT_EQ(plate->GetFrame(), 1);
}

TEST_F(ServiceTest, AnArrowAtACounterGuestLeavesTheHeartsInView)
{
    OpenDay("cafe(1), {guests(1, {{'#coffee'}}, {place = 'counter'})}");
    game.Run("QV.settings.usehints = true");
    Fetch({"coffee"});
    ASSERT_TRUE(Reaches("Ordering"));
    const std::string arrow = "level.topLayer:getChild('deliver to customercounter')";
    ASSERT_TRUE(game.RunUntil(arrow + " ~= nil"));
    game.RunFor(500);
    game.Screenshot("counter-guest-arrow");

    const QV::Bounds pointer = game.Get<QV::GameNode>(arrow)->GetBoundsInAncestor(true, true, nullptr);
    const QV::Bounds hearts = game.Get<CustomerGroup>("group")->GetHearts()->GetBoundsInAncestor(true, true, nullptr);
    ASSERT_FALSE(pointer.IsEmpty() || hearts.IsEmpty());
    EXPECT_TRUE(pointer.right <= hearts.left || pointer.left >= hearts.right || pointer.bottom <= hearts.top ||
                pointer.top >= hearts.bottom);
}

TEST_F(ServiceTest, TwoCounterOrdersFromOneTrayMakeAChain)
{
    OpenDay("cafe(1), {guests(1, {{'#coffee'}}, {place = 'counter'}), guests(1, {{'#cake'}}, {place = 'counter'})}");
    Fetch({"coffee", "cake"});
    ASSERT_TRUE(game.RunUntil("#level.customerGroups == 2 and level.customerGroups[1].state == 'Ordering' and "
                              "level.customerGroups[2].state == 'Ordering'"));
    EXPECT_NE(game.Text("level.customerGroups[1].main.name"), game.Text("level.customerGroups[2].main.name"))
        << "one look in two places";

    game.Click("level.customerGroups[1].main");
    game.Click("level.customerGroups[2].main");
    ASSERT_TRUE(game.RunUntil("carried() == ''"));
    ASSERT_TRUE(PlayShift());
    const int chainBonus = 100;
    EXPECT_EQ(Score(),
              2 * (EcstaticPrice + EcstaticTip) + chainBonus + game.Number("defaultValues.checkoutComboBonus"));
}

// A table guest waits to pay while another guest comes to the counter to order. Where that guest's box lies over the
// counter's picture, the counter takes the click while it can't be the guest's; the guest's body stays the guest's, and
// the balloon over the head stands clear of the counter.
TEST_F(ServiceTest, TheCounterTakesClicksOnItsPictureBesideAGuestWhoOrdersThere)
{
    OpenDay("cafe(1), {guests(1, {{'#coffee'}}), Guests.arrive(20000, {'banker'}, {place = 'counter', "
            "wishes = {{'#cake'}}})}, {values = {thinkTime = 3000}}");
    Fetch({"coffee"});
    ASSERT_TRUE(game.RunUntil("group.state == 'Ordering'"));
    ClickObject("table1");
    ASSERT_TRUE(game.RunUntil("group.state == 'Paying'"));
    game.Run(R"(
        payer, counter = group, level:getObject("counter")
        function hovered()
            local object = level.mouseOverObject
            return object == counter and "counter" or object and object.className or "nothing"
        end
        -- The first point, scanning the room, where the test holds for the guest.
        function pointOn(test)
            for y = 400, 1200, 5 do
                for x = 1300, 2200, 5 do
                    if test(x, y) then return {x, y} end
                end
            end
        end
    )");
    QV::PointF point;
    auto moveTo = [this, &point](const std::string& test) {
        game.Run("point = pointOn(function(x, y) local guest = orderer.main return " + test + " end)");
        ASSERT_TRUE(game.IsTrue("point ~= nil")) << test;
        point = {static_cast<float>(game.Number("point[1]")), static_cast<float>(game.Number("point[2]"))};
        game.MoveTo(point);
    };

    ASSERT_TRUE(game.RunUntil("(function() for _, waiting in ipairs(level.customerGroups) do "
                              "if waiting.place == 'counter' then orderer = waiting end end "
                              "return orderer ~= nil and orderer.state == 'Thinking' end)()"));
    moveTo("counter:def_isInside(x, y) and guest:isInside(x, y)");
    EXPECT_EQ(game.Text("hovered()"), "counter") << "on a guest who can't order yet";

    ASSERT_TRUE(game.RunUntil("orderer.state == 'Ordering'"));
    EXPECT_FALSE(game.IsTrue("pointOn(function(x, y) return counter:def_isInside(x, y) and "
                             "orderer.main.overhead:isInside(x, y) end)"));
    moveTo("counter:def_isInside(x, y) and guest:isInside(x, y) and not guest.overhead:isInside(x, y)");
    EXPECT_TRUE(game.IsTrue("level.mouseOverObject == orderer.main")) << game.Text("hovered()");
    game.Screenshot("counter-guest-orders-beside-a-payer");

    moveTo("counter:def_isInside(x, y) and not guest:isInside(x, y)");
    EXPECT_EQ(game.Text("hovered()"), "counter") << "beside the guest";
    game.Click(point);
    EXPECT_TRUE(game.RunUntil("payer.state == 'Leaving'"));
    Fetch({"cake"});
    game.Click("orderer.main");
    EXPECT_TRUE(game.RunUntil("orderer.state == 'Paying'"));
}

// A player who knows what is wanted clicks everything at once, and Tamsa works through the clicks in their order.
TEST_F(ServiceTest, ClicksMadeAheadAreAllCarriedOut)
{
    const std::vector<std::vector<std::string>> clickRuns = {
        {"coffee", "cake", "coffee", "cake", "table1", "table2"},
        {"coffee", "cake", "table1", "coffee", "cake", "table2"},
        {"table1", "coffee", "cake", "table1", "coffee", "cake", "table2"},
        {"cake", "coffee", "table2", "cake", "coffee", "table1"},
        {"coffee", "coffee", "cake", "cake", "table2", "table1", "table2"},
    };
    for (const auto& clicks : clickRuns)
    {
        SCOPED_TRACE(testing::PrintToString(clicks));
        OpenDay("cafe(2), {guests(1, {{'#coffee', '#cake'}}), guests(1, {{'#coffee', '#cake'}})}, "
                "{values = {maxTraySize = 4}}");
        ASSERT_TRUE(game.RunUntil("#Guests.present() == 2 and Guests.present()[1].state == 'Ordering' "
                                  "and Guests.present()[2].state == 'Ordering'"));
        game.Run("served = {} for _, group in ipairs(Guests.present()) do "
                 "served[group.table.name] = function() return group.state ~= 'Ordering' end end");
        for (const std::string& click : clicks)
        {
            ClickObject(click);
            game.RunFor(40);
        }
        Character* hero = game.Get<Character>("hero");
        ASSERT_TRUE(game.RunUntil([hero] { return hero->IsIdle(); }));
        game.RunFor(500);
        EXPECT_TRUE(game.IsTrue("served.table1()")) << Carried();
        EXPECT_TRUE(game.IsTrue("served.table2()")) << Carried();
        EXPECT_EQ(Carried(), "");
    }
}

// On a day of the café, a player who knows the orders clicks ahead for up to two tables and the chores, in a shuffled
// order and faster than Tamsa can follow. Whenever she has done all that she was asked, those tables have been served.
TEST_F(ServiceTest, ARushOfClicksAheadLosesNoClickAndNoDish)
{
    OpenShift(1, 5);
    game.Run("QV.settings.usehints = false");
    ASSERT_TRUE(PlayUntil("level.isPlaying"));
    game.Run(R"(
        function delivered(group) return #group.order.allDeliveredProductNames end
        function carried()
            local names = {}
            for index, product in ipairs(level:getTray(hero).products) do names[index] = product.name end
            return table.concat(names, " ")
        end
        -- The clicks that serve up to two seated groups whose orders fit on the tray, and how to tell.
        function plan()
            local clicks, room = {}, level:getTray(hero).maxSize - #level:getTray(hero).products
            served = {}
            for _, seat in ipairs(level.tables) do
                local group = seat.group
                if group and group.state == 'Ordering' and #served < 2 then
                    local names = group.order.currentStep.productNames
                    if #names <= room then
                        room = room - #names
                        -- A dish of several ingredients is clicked in one go: "waffle+berries".
                        for _, name in ipairs(names) do
                            local makers = {}
                            for part in name:gmatch('[^#]+') do
                                makers[#makers + 1] = level:getObjectInLevelThatCanMakeIngredient('#' .. part, name, {}).name
                            end
                            clicks[#clicks + 1] = table.concat(makers, '+')
                        end
                        clicks[#clicks + 1] = seat.name
                        local before = delivered(group)
                        served[#served + 1] = function() return group.state ~= 'Ordering' or delivered(group) > before end
                    end
                end
            end
            -- The chores come first, so that the day goes on.
            for _, group in ipairs(Guests.present()) do
                if group.state == 'Paying' then table.insert(clicks, 1, 'counter') break end
            end
            for _, seat in ipairs(level.tables) do
                if seat.plateState == 'dirty' then table.insert(clicks, 1, seat.name) end
            end
            return table.concat(clicks, ' ')
        end
        function allServed()
            for _, test in ipairs(served) do if not test() then return false end end
            return true
        end
    )");
    std::mt19937 chance(7);
    Character* hero = game.Get<Character>("hero");
    int rounds = 0;
    while (!game.IsTrue("scene:hasDialog('levelDone')") && rounds < 60)
    {
        std::istringstream planned(game.Text("plan()"));
        std::vector<std::string> clicks{std::istream_iterator<std::string>(planned), {}};
        if (clicks.empty())
        {
            game.RunFor(500);
            continue;
        }
        ++rounds;
        // Every other round the dishes come in any order, and the tables after them.
        if (rounds % 2 == 0)
        {
            const auto tables = std::stable_partition(
                clicks.begin(), clicks.end(), [](const std::string& click) { return !click.starts_with("table"); });
            std::shuffle(clicks.begin(), tables, chance);
            std::shuffle(tables, clicks.end(), chance);
        }
        for (const std::string& dish : clicks)
        {
            std::istringstream parts(dish);
            for (std::string click; std::getline(parts, click, '+');)
            {
                ClickObject(click);
                game.RunFor(30 + static_cast<int>(chance() % 90));
            }
        }
        ASSERT_TRUE(game.RunUntil([hero] { return hero->IsIdle(); }));
        EXPECT_TRUE(game.IsTrue("allServed()"))
            << "round " << rounds << ": " << testing::PrintToString(clicks) << ", carried " << Carried();
    }
    EXPECT_GE(rounds, 20);
}

TEST_F(ServiceTest, ADishClickedWhileAWaffleAwaitsItsBerriesIsStillMadeAndServed)
{
    OpenDay("cafe(1), {guests(1, {{'#waffle#berries', '#cake'}})}");
    ASSERT_TRUE(Reaches("Ordering"));
    // The berries come too late for a waffle that the cake has pushed aside, and are refused at once.
    for (const char* click : {"waffle", "cake", "berries"})
    {
        ClickObject(click);
        game.RunFor(60);
    }
    Fetch({});
    game.Screenshot("compound-interrupted");
    EXPECT_EQ(Carried(), "#cake");

    Fetch({"waffle", "berries"});
    ClickObject("table1");
    EXPECT_TRUE(Reaches("Eating"));
}

TEST_F(ServiceTest, AnOrderOfTwoStepsIsServedCourseByCourse)
{
    OpenDay("cafe(1), {guests(1, {{'#cake'}, {'#coffee'}})}");
    ASSERT_TRUE(PlayShift());
    EXPECT_THAT(States(), testing::HasSubstr("Thinking Ordering Eating Thinking Ordering Eating Looking"));
    EXPECT_EQ(Score(), 2 * HappyPrice + HappyTip);
}

TEST_F(ServiceTest, ACompoundProductNeedsItsIngredientsInOrderAndEarnsItsTip)
{
    OpenDay("cafe(1), {guests(1, {{'#waffle#berries'}})}");
    Fetch({"berries"});
    EXPECT_EQ(Carried(), "");
    Fetch({"waffle", "berries"});
    EXPECT_EQ(Carried(), "#waffle#berries");

    ASSERT_TRUE(PlayShift());
    EXPECT_EQ(Score(), EcstaticPrice + EcstaticTip + 15);
}

TEST_F(ServiceTest, AMeltedProductHasToBeMadeAgain)
{
    OpenDay("cafe(1), {guests(1, {{'#icecream'}})}");
    Fetch({"icecream"});
    game.RunFor(3000);
    EXPECT_EQ(Carried(), "#icecream");
    ASSERT_TRUE(game.RunUntil("carried() == ''", 3000));
    EXPECT_EQ(game.Text("group.state"), "Ordering");

    ASSERT_TRUE(PlayShift());
    EXPECT_EQ(Score(), EcstaticPrice + EcstaticTip);
}

TEST_F(ServiceTest, AFullTrayTakesNothingUntilAProductIsClickedAway)
{
    OpenDay("cafe(1), {guests(1, {{'#milk'}})}");
    Fetch({"coffee", "cake", "coffee", "milk"});
    EXPECT_EQ(Carried(), "#coffee #cake #coffee");

    game.Click("level:getTray(hero).products[2]:getChild('icon')");
    Fetch({"milk"});
    EXPECT_EQ(Carried(), "#coffee #coffee #milk");
    ASSERT_TRUE(PlayShift());
    EXPECT_EQ(Score(), EcstaticPrice + EcstaticTip);
}

TEST_F(ServiceTest, ANeglectedGroupLeavesAngryWithoutPaying)
{
    OpenDay("cafe(1), {guests(2, {{'#cake'}})}, {values = {moodDropTime = 1000}}");
    ASSERT_TRUE(Reaches("Leaving"));
    EXPECT_TRUE(game.IsTrue("group.mood == 0 and level:getObject('table1').plateState == 'empty'"));
    ASSERT_TRUE(ShiftEnds());
    EXPECT_EQ(Score(), 0);
}

TEST_F(ServiceTest, ABedGuestPaysOnceTheBedIsMade)
{
    OpenDay("house(), {House.wake(200, 1, {wishes = {{'#coffee'}}})}");
    ASSERT_TRUE(Reaches("Ordering"));
    Fetch({"coffee"});
    ClickObject("bed1");
    ASSERT_TRUE(Reaches("AskCleanToPay"));
    ClickObject("bed1");
    ASSERT_TRUE(ShiftEnds());
    EXPECT_TRUE(
        game.IsTrue("level:getObject('bed1').plateState == 'empty' and level:getObject('bed1_sleeper').visible"));
    EXPECT_EQ(Score(), EcstaticPrice + EcstaticTip);
}

TEST_F(ServiceTest, ACarerIsServedAtHerActionPositionAndGoesBackToHerPlace)
{
    OpenDay("house(), {House.cry(200)}");
    ASSERT_TRUE(Reaches("Ordering"));
    EXPECT_THAT(States(), testing::EndsWith("Thinking WalkToActionPosition Ordering"));
    EXPECT_FALSE(game.IsTrue("level:getObject(level:getObject('dresser').carerCharacter).visible"));
    Fetch({"milk"});
    ClickObject("dresser");
    ASSERT_TRUE(game.RunUntil("level.score > 0"));
    ASSERT_TRUE(game.RunUntil("level:getObject('wren').visible", 8000));
    ASSERT_TRUE(ShiftEnds());
    EXPECT_EQ(Score(), EcstaticPrice + EcstaticTip);
}

TEST_F(ServiceTest, TheEntertainersTipIsShownOnce)
{
    OpenDay("cafe(1), {guests(1)}, {objects = {Helpers.entertainer(1920, 1290)}}");
    game.Run("QV.settings.usehints = true");
    game.Run("level.entertainer:doEntertainerTutorialTip()");
    ASSERT_TRUE(game.IsTrue("scene:hasDialog('DIALOG_HINT')"));
    ASSERT_TRUE(PlayUntil("not scene:hasDialog('DIALOG_HINT')"));

    game.Run("level.entertainer:doEntertainerTutorialTip()");
    EXPECT_FALSE(game.IsTrue("scene:hasDialog('DIALOG_HINT')"));
}

TEST_F(ServiceTest, AnUntidyGroupSkipsTheMealAndPays)
{
    OpenDay("cafe(1), {guests(2, {{'#cake'}}, {group = {class = 'UntidyCustomerGroup'}})}");
    ASSERT_TRUE(PlayShift());
    EXPECT_THAT(States(), testing::HasSubstr("Ordering Playing LookingForCounterPositionToPay"));
    EXPECT_EQ(Score(), EcstaticPrice + EcstaticTip);
}

TEST_F(ServiceTest, TheShiftEndsWhenMoreGuestsComeThanTheQueuesAndTablesHold)
{
    OpenDay(R"(cafe(1), (function()
        local triggers = {}
        for index = 1, 16 do
            triggers[index] = guests(index % 2 + 1, {{'#cake'}}, index % 2 == 0 and {place = 'counter'} or nil)
        end
        return triggers
    end)(), {values = {moodDropTime = 1500}})");
    EXPECT_TRUE(ShiftEnds());
}

TEST_F(ServiceTest, TheShiftEndsWhenNoTableIsLeftForThoseWhoFoundTheLineFull)
{
    OpenDay("cafe(1), {guests(2), guests(2), guests(2), guests(2), guests(2), guests(2)}, {values = {moodDropTime = "
            "1500}}");
    ASSERT_TRUE(game.RunUntil("level:getObject('table1').plateState == 'occupied'"));
    game.Run("level:getObject('table1').obsolete = true");
    EXPECT_TRUE(ShiftEnds());
}

TEST_F(ServiceTest, ATableServesTheNextGroupAfterItsSeatedGuestsWereRemoved)
{
    OpenDay("cafe(1), {guests(2, {{'#cake'}}), guests(1, {{'#coffee'}})}, {values = {lookoutDuration = 20000}}");
    ASSERT_TRUE(Reaches("Ordering"));
    game.Run("for _, guest in ipairs(group.customers) do guest.obsolete = true end");
    ASSERT_TRUE(PlayUntil("level.score > 0", 30'000)) << States();
    ASSERT_TRUE(PlayShift());
    EXPECT_EQ(Score(), EcstaticPrice + EcstaticTip);
}

TEST_F(ServiceTest, TheCounterLinesMoveUpWhenTheGuestsAtTheFrontAreRemoved)
{
    OpenDay(R"(cafe(1), (function()
        local triggers = {}
        for index = 1, 4 do triggers[index] = guests(1, {{'#cake'}}, {place = 'counter'}) end
        return triggers
    end)())");
    game.RunFor(8000);
    // They wait in front of the counter, none hiding another.
    game.Run(R"(function standApart()
        local guests, counter = {}, level:getObject("counter")
        for _, waiting in ipairs(level.customerGroups) do guests[#guests + 1] = waiting.main end
        for index, guest in ipairs(guests) do
            if guest.y <= counter.y then return false end
            for _, other in ipairs {unpack(guests, index + 1)} do
                if math.abs(other.x - guest.x) < 100 and math.abs(other.y - guest.y) < 100 then return false end
            end
        end
        return #guests == 4
    end)");
    EXPECT_TRUE(game.IsTrue("standApart()"));
    game.Run(R"(for _, waiting in ipairs(level.customerGroups) do
        waiting.main.obsolete = waiting.state == "Ordering"
    end)");
    game.Step(2);
    ASSERT_EQ(game.Number("#level.customerGroups"), 2);
    EXPECT_TRUE(PlayUntil("scene:hasDialog('levelDone')", 40'000)) << States();
}

// With every place of the counter's lines taken, no two of the people in front of it share a point of their pictures,
// and the mouse over each is over that one. The guest house's lines stand beside the nanny's corner, with her in it.
TEST_F(ServiceTest, EveryPlaceInTheCounterLinesHasRoomOfItsOwn)
{
    for (const auto& [room, places] : {std::pair{"cafe(4)", 4}, {"house()", 2}})
    {
        SCOPED_TRACE(room);
        // In the guest house a baby cries first, and the nanny comes to her corner.
        const bool house = room == std::string("house()");
        OpenDay(std::string(room) + R"(, (function(crying)
            local triggers = {crying and House.cry(200) or nil}
            for index = 1, 6 do triggers[#triggers + 1] = guests(1, {{'#cake'}}, {place = 'counter'}) end
            return triggers
        end)()" +
                (house ? "true" : "false") + ")");
        ASSERT_TRUE(game.RunUntil("#level:getObject('counter').queue.characters == " + std::to_string(places), 30'000));
        // Until the last has walked to her place.
        game.RunFor(6000);
        game.Screenshot(std::string("counter-lines-") + (house ? "house" : "cafe"));

        game.Run(R"(people = level:getObject("counter").queue.characters
            for _, group in ipairs(level.customerGroups) do
                if group.place == "nursery" then people[#people + 1] = group.main end
            end
            function nameOf(object) return object and object.name or "nobody" end
            function shared(a, b, left, top, right, bottom)
                for y = top, bottom, 3 do
                    for x = left, right, 3 do
                        if a:isInside(x, y) and b:isInside(x, y) then return true end
                    end
                end
                return false
            end)");
        const int count = static_cast<int>(game.Number("#people"));
        for (int a = 1; a <= count; ++a)
        {
            const std::string one = "people[" + std::to_string(a) + "]";
            const QV::Bounds bounds = game.Get<QV::GameNode>(one)->GetBoundsInAncestor(false, true, nullptr);
            for (int b = a + 1; b <= count; ++b)
            {
                const std::string other = "people[" + std::to_string(b) + "]";
                const QV::Bounds with = game.Get<QV::GameNode>(other)->GetBoundsInAncestor(false, true, nullptr);
                const float left = std::max(bounds.left, with.left), right = std::min(bounds.right, with.right);
                const float top = std::max(bounds.top, with.top), bottom = std::min(bounds.bottom, with.bottom);
                if (left > right || top > bottom)
                    continue;
                std::ostringstream call;
                call << "shared(" << one << ", " << other << ", " << left << ", " << top << ", " << right << ", "
                     << bottom << ")";
                EXPECT_FALSE(game.IsTrue(call.str()))
                    << game.Text(one + ".name") << " and " << game.Text(other + ".name") << " overlap";
            }
            // One who waits behind can't be clicked yet, and the mouse over them is over nobody else.
            if (game.IsTrue(one + ".group"))
            {
                game.MoveTo(game.CenterOf(one));
                EXPECT_TRUE(game.IsTrue("level.mouseOverObject == " + one + " or not (" + one +
                                        ".clickable or table.contains(people, level.mouseOverObject))"))
                    << game.Text(one + ".name") << " under " << game.Text("nameOf(level.mouseOverObject)");
            }
        }

        // A click on each of those at the front serves that one.
        Fetch({"cake", "cake"});
        game.Run("fronts = {} for _, guest in ipairs(level:getObject('counter').queue.characters) do "
                 "if guest.clickable then table.insert(fronts, guest) "
                 "end end");
        ASSERT_EQ(game.Number("#fronts"), 2);
        for (const std::string front : {"fronts[1]", "fronts[2]"})
        {
            game.Click(front);
            EXPECT_TRUE(game.RunUntil(front + ".group.state == 'Paying'")) << game.Text(front + ".name");
        }
    }
}

} // namespace
