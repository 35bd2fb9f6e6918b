#include "tests/engine/script/support/Gadgets.h"
#include "tests/engine/script/support/ScriptTest.h"

namespace QV
{
namespace
{

using namespace Gadgets;
using testing::ElementsAre;
using testing::HasSubstr;

class LuaClassTest : public ScriptTest
{
protected:
    LuaClassTest()
    {
        factory.Register<DeskLamp>("DeskLamp");
        factory.Register<Chore>("Chore");
        lamp = Create<DeskLamp>("DeskLamp", "{}", "lamp");
    }

    LuaClass<Gadget> ExtendGadget() { return LuaClass<Gadget>(lua.GetClass("Gadget")); }

    SmartPtr<DeskLamp> lamp;
};

TEST_F(LuaClassTest, MethodsAndPropertiesAreInherited)
{
    Run("lamp:setX(4) lamp.name = 12 lamp.pos = {1, y = 2} lamp.partner = lamp lamp.mode = 'bright' lamp.mode = 'odd'");

    EXPECT_EQ(lamp->x, 4);
    EXPECT_EQ(lamp->name, "12");
    EXPECT_EQ(lamp->pos, PointF(1, 2));
    EXPECT_EQ(lamp->GetMode(), Lamp::Mode::Bright);
    EXPECT_TRUE(Eval("lamp.x == 4 and lamp:getX() == 4 and lamp.pos.y == 2 and lamp.mode == 'bright'"));
    EXPECT_TRUE(Eval("lamp.partner == lamp and lamp.className == 'DeskLamp' and lamp.super == getClass('Lamp')"));
}

TEST_F(LuaClassTest, APropertyWithoutSetterStaysAsItIs)
{
    Run("lamp.x = 3 lamp.twice = 1 lamp.own = 5");

    EXPECT_TRUE(Eval("lamp.twice == 6 and rawget(lamp, 'own') == 5"));
}

TEST_F(LuaClassTest, LaterAdditionsAreSeenAndTheNearestWins)
{
    EXPECT_TRUE(Eval("lamp.late == nil and lamp.x == 0"));

    EXPECT_FALSE(lamp->HasHook("late"));

    Run("getClass('Gadget').late = 'member of the base'");
    EXPECT_TRUE(lamp->HasHook("late"));
    EXPECT_EQ(Eval("lamp.late").ToString(), "member of the base");
    Run("getClass('Lamp').__getters.late = function(...) return select('#', ...) end");
    EXPECT_EQ(Eval("lamp.late").ToInt(), 1);
    Run("getClass('Lamp').late = false");
    EXPECT_TRUE(Eval("lamp.late == false"));
    Run("getClass('Lamp').late = nil");
    EXPECT_EQ(Eval("lamp.late").ToInt(), 1);
    Run("getClass('Gadget').__getters.late = function() return 'hidden' end local _ = lamp.late");
    Run("getClass('Lamp').__getters.late = nil");
    EXPECT_EQ(Eval("lamp.late").ToString(), "member of the base");

    EXPECT_TRUE(Eval("lamp.native == nil and lamp.nativeMethod == nil and lamp.copied == nil"));
    ExtendGadget().Property("native", &Gadget::x).Method("nativeMethod", &Gadget::SetX);
    Run("table.copy_into(getClass('Gadget'), {copied = 1}, 1, true, true)");
    EXPECT_TRUE(Eval("lamp.native == 0 and lamp.nativeMethod ~= nil and lamp.copied == 1"));

    EXPECT_TRUE(Run("declareClass('Shade').tint = 'red' local early = setmetatable({}, declareClass('Early'))"
                    "local before = early.tint setupMetatable('Early', 'Shade') return not before and early.tint"));

    Run("rawset(getClass('Lamp').__setters, 'x', function(self, value) self:setX(-value) end) lamp.x = 2");
    EXPECT_EQ(lamp->x, -2);
}

TEST_F(LuaClassTest, ClassesSurviveRunningTheCoreScriptAgain)
{
    Run("before = getClass('Lamp') function before:shine() return 'shining' end");

    RunDataFile("engine/core.lua");
    Run("setupMetatable('Lamp', 'Gadget') setupMetatable('Lamp') setupMetatable('Lamp', 'Lamp') lamp.x = 7");

    EXPECT_TRUE(Eval("getClass('Lamp') == before and lamp:shine() == 'shining' and lamp.twice == 14"));
    EXPECT_TRUE(Run("classes.Pending = {} return getClass('Pending') == nil and getClass('Unknown') == nil"));
}

TEST_F(LuaClassTest, RegisteringADerivedClassLeavesTheBaseAlone)
{
    Run("getClass('Gadget').getX = function() return 'overridden' end");
    factory.Register<Lamp>("Lamp");
    EXPECT_EQ(Eval("lamp:getX()").ToString(), "overridden");
}

TEST_F(LuaClassTest, TheNumberOfArgumentsDecidesWhatIsRead)
{
    ExtendGadget()
        .Method("one", [](Gadget*, const LuaVar& value) { return value; })
        .Method("two", [](Gadget&, int a, const utf8string& b) { return std::to_string(a) + b.str(); });
    SetGlobal("three", [](int a, int b, bool c) { return a + b + c; });

    for (const char* check :
         {"lamp:one() == nil", "lamp:one(5) == 5", "table.concat(lamp:one(1, 2, 3)) == '123'", "lamp:one(lamp) == lamp",
          "lamp:two(1.9, 2, 3) == '12'", "lamp:two({}, {}) == '0'", "select('#', lamp:two(1)) == 0",
          "three(1, '2', 0) == 4", "three(1, 2) == 0", "select('#', lamp:setX(1)) == 0"})
        EXPECT_TRUE(Eval(check)) << check;
}

TEST_F(LuaClassTest, ACallOnTheWrongObjectIsRejected)
{
    const auto chore = Create<Chore>("Chore", "{}", "chore");
    Create<Gadget>("DeskLamp", "{}", "dead");
    ExtendGadget().Method("copyX", [](Gadget& self, const Gadget& other) { self.x = other.x + 1; });

    for (const std::string object : {"chore", "dead", "nil", "{}", "io.stdout", "{__cpp = io.stdout}", "null", "'x'"})
    {
        EXPECT_TRUE(Eval("select('#', lamp.getX(" + object + ")) == 0")) << object;
        EXPECT_THAT(TakeLog(), HasSubstr("Run From String:1: call of 'getX' ignored")) << object;
        Run("lamp:copyX(" + object + ")");
        EXPECT_EQ(lamp->x, 0) << object;
    }
}

TEST_F(LuaClassTest, OneBindingServesObjectsOfDifferentLayouts)
{
    struct Ballast
    {
        virtual ~Ballast() = default;
        double weight[4] = {};
    };
    struct Heavy : Ballast, Gadget
    {
    };
    Heavy heavy;
    SetGlobal("heavy", heavy);

    Run("for i = 1, 2 do lamp.x = lamp.x + 1 heavy.x = heavy.x + 10 end");

    EXPECT_EQ(lamp->x, 2);
    EXPECT_EQ(heavy.x, 20);
}

TEST_F(LuaClassTest, BindingsWorkInsideCoroutines)
{
    ExtendGadget().Method("ask",
                          [](Gadget& self, const LuaVar& question) { return self.CallHook("answer", question); });

    const LuaVar result = Run(R"(
        function lamp:answer(question) return question[1] + self.x end
        local step = coroutine.wrap(function()
            lamp.x = 2
            coroutine.yield(lamp:ask({40}))
        end)
        return step())");

    EXPECT_EQ(result.ToInt(), 42);
}

TEST_F(LuaClassTest, ExceptionsAndRunawayRecursionBecomeScriptErrors)
{
    SetGlobal("explode", []() -> int { throw std::runtime_error("boom"); });
    EXPECT_TRUE(Eval("explode()").IsNil());
    EXPECT_THAT(TakeError(), HasSubstr("boom"));

    SetGlobal("callBack", [](const LuaVar& function) { function(); });
    Run("local function again() callBack(again) end again()");
    EXPECT_THAT(TakeError(), HasSubstr("overflow"));
}

TEST_F(LuaClassTest, ACollectedClosureReleasesWhatItCaptured)
{
    auto captured = std::make_shared<int>();
    const std::weak_ptr<int> watcher = captured;
    SetGlobal("closure", [captured = std::move(captured)] {});
    lua.CollectGarbage();
    EXPECT_FALSE(watcher.expired());

    SetGlobal("closure", std::function<void()>());
    lua.CollectGarbage();
    EXPECT_TRUE(Eval("closure == nil"));
    EXPECT_TRUE(watcher.expired());

    // The last holder of an object, left for the closing state to destroy.
    SetGlobal("holder", [chore = std::make_shared<Chore>(), value = lua.NewTable()] {});
}

TEST_F(LuaClassTest, ADeadObjectsTableIsMarked)
{
    Run("lamp.kept = 1");
    EXPECT_EQ(Eval("tostring(lamp)").ToString(), "");

    lamp.Reset();

    EXPECT_TRUE(Eval("lamp.__deleted and lamp.__cpp == '<deleted>' and not getmetatable(lamp) and lamp.kept == 1"));
    EXPECT_EQ(LuaObject::ToString(Eval("lamp")), "<deleted>");
}

TEST_F(LuaClassTest, AHookMayDestroyItsObject)
{
    SetGlobal("drop", [this] { lamp.Reset(); });
    Run("function lamp:onBreak() drop() return 'broken' end");
    EXPECT_EQ(lamp.Get()->CallHook("onBreak").ToString(), "broken");
}

TEST_F(LuaClassTest, SetupAssignsKeysInAFixedOrder)
{
    std::vector<std::string> order;
    for (const char* key : {"a", "b", "c", "y", "z", "skipped", "class", "init"})
        ExtendGadget().Setter(key, [&order, key](Gadget&) { order.push_back(key); });
    ExtendGadget().SkipSetupKeys({"skipped"}).AssignSetupKeysLast({"b", "a"});

    Run("lamp:setup{a = 1, b = 1, c = 1, z = 1, skipped = 1, class = 1, init = 'text', __cpp = 1, other = 2,"
        " setup = {y = 1, other = 1}}");

    EXPECT_THAT(order, ElementsAre("y", "c", "z", "b", "a"));
    EXPECT_TRUE(Eval("lamp.other == 2 and rawget(lamp, 'setup') == nil and lamp:getX() == 0"));
}

TEST_F(LuaClassTest, SetupSurvivesOddDescriptions)
{
    Run("lamp:setup('text') lamp:setup()");
    EXPECT_EQ(TakeError(), "");

    Run("local description = {x = 5} description.setup = description lamp:setup(description)");
    EXPECT_THAT(TakeError(), HasSubstr("nested too deeply"));
    EXPECT_EQ(lamp->x, 5);
}

} // namespace
} // namespace QV
