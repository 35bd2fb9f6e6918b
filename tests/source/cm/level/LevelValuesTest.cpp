#include "source/cm/world/Object.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

using LevelValuesTest = LevelTest;

TEST_F(LevelValuesTest, ValueIsTheFirstBaseTimesAllFactorsPlusAllSummands)
{
    const struct
    {
        std::string level, object;
        double value;
    } cases[] = {
        {"", "", 10},
        {"values = {v = 3}", "", 3},
        {"values = {v = 3}", "v = 4", 4},
        {"values = {v = 3}", "v = 4, values = {v = 0}", 0},
        {"values = {v = '3'}", "v = false, values = {v = false}", 3},
        {"valueMultipliers = {v = 2}, upgradeMultipliers = {v = 3}",
         "valueMultipliers = {v = 5}, timedValueMultipliers = {v = 7}, upgradeMultipliers = {v = 11}", 23100},
        {"valueAdders = {v = 1}, upgradeAdders = {v = 2}",
         "valueAdders = {v = 4}, timedValueAdders = {v = 8}, upgradeAdders = {v = 16}", 41},
        {"valueMultipliers = {v = 2}", "valueAdders = {v = 1}", 21},
        {"timedValueMultipliers = {v = 2}, valueAdders = 5", "valueMultipliers = {v = true, other = 9}", 10},
    };

    for (const auto& [level, object, value] : cases)
    {
        LoadLevel(level);
        Add<Object>("{class = 'Object', name = 'thing'}");
        Run("for key, value in pairs{" + object + "} do thing[key] = value end");
        EXPECT_EQ(Number("level:calcValue{'v', 10, thing}"), value) << level << " / " << object;
    }
}

TEST_F(LevelValuesTest, WholeValuesAreTruncatedAndCostNoMemory)
{
    Level& level = LoadLevel("values = {up = 2.9, down = -2.9}, valueAdders = {}");
    const Object& thing = Add<Object>("{class = 'Object', valueMultipliers = {up = 2}}");
    EXPECT_EQ(Text("level:calcValueI('up') .. level:calcValueI{'down'} .. level:calcValueI('none')"), "2-20");

    const LuaVar kilobytes = Run("collectgarbage('stop'); return function() return collectgarbage('count') end");
    EXPECT_EQ(level.CalcValueI("up", 0, &thing), 5);
    const double before = kilobytes().ToNumber();
    for (int round = 0; round < 100; ++round)
        level.CalcValue("up", 0, &thing);
    EXPECT_EQ(kilobytes().ToNumber(), before);
}

TEST_F(LevelValuesTest, DurationEndsTheCloseDelayAfterTheLastTrigger)
{
    EXPECT_EQ(LoadLevel().levelDuration, 1);
    EXPECT_EQ(
        LoadLevel(
            "values = {closeDelay = 300}, triggers = {{trigger = 'a', delay = 500}, {trigger = 'b', delay = 700}}")
            .levelDuration,
        1500);
}

TEST_F(LevelValuesTest, BoughtUpgradesChangeTheLevelTheHeroAndTheirGroup)
{
    AddScript(R"(shopDesc = {room1 = {
        {upgradeGroup = 'oven', valueMultipliers = {time = {value = 0.5, object = 'self'}},
                                valueAdders = {{id = 'extraTraySlots', value = 1}, 'junk'}},
        {upgradeGroup = 'shoes', valueMultipliers = {time = {value = 0.5, object = {'hero', 'left', 'nobody'}}},
                                 values = {tip = {value = 7}}},
        {upgradeGroup = 'unbought', values = {tip = {value = 99}}},
    }})");
    Start();
    GetCurrentPlayer()->BuyUpgrade("oven");
    GetCurrentPlayer()->BuyUpgrade("shoes");

    for (int day = 0; day < 2; ++day)
    {
        Level& level = LoadLevel(R"(values = {time = 100, maxTraySize = 3},
            resolveSprite = function(self, name) return self:getSpriteExt(name) end,
            objects = {{class = 'Character', name = 'hero'}, {class = 'Object', name = 'other'},
                       {class = 'Object', name = 'left', upgradeGroup = 'oven',
                        children = {{class = 'Object', name = 'inner', upgradeGroup = 'oven'}}}})");
        level.ApplyUpgrades();

        for (const auto& [name, time] : {std::pair("left", 25), {"inner", 50}, {"hero", 50}, {"other", 100}})
            EXPECT_EQ(level.CalcValueI("time", 0, level.GetObject(name)), time) << name;
        EXPECT_EQ(level.CalcValueI("tip"), 7);
        EXPECT_EQ(level.CalcTraySize(), 4);
    }
    EXPECT_FALSE(LoadLevel().CalcTraySize());
}

TEST_F(LevelValuesTest, ShopOffersTheChoiceAfterTheCurrentOne)
{
    AddScript(R"(shopDesc = {room1 = {{upgradeGroup = 'floor', selection = 'a'}, {upgradeGroup = 'oven'},
        {upgradeGroup = 'floor', selection = 'b'}, {upgradeGroup = 'floor', selection = 'c'}}})");
    Level& level = LoadLevel();

    for (const auto& [current, offer] : {std::pair("", "a"), {"b", "c"}, {"c", ""}})
    {
        GetCurrentPlayer()->SetUpgradeSelection("floor", current, false);
        EXPECT_EQ(level.GetUpgradeChoice("floor"), offer);
    }
    EXPECT_EQ(level.GetUpgradeChoice("oven"), "upgrade");
    EXPECT_EQ(level.GetUpgradeChoice("unknown"), "");
}

} // namespace
