#include "tests/engine/script/support/Gadgets.h"
#include "tests/engine/script/support/ScriptTest.h"

#include "engine/script/LuaStack.h"

namespace QV
{
namespace
{

using namespace Gadgets;
using testing::ElementsAre;
using testing::HasSubstr;

class LuaVarTest : public ScriptTest
{
    void TearDown() override { EXPECT_EQ(lua_gettop(lua.GetRawState()), 0) << "values left on the stack"; }
};

TEST_F(LuaVarTest, ConvertsStrictlyAndLeniently)
{
    const struct
    {
        const char* value;
        bool truth;
        double number;
        const char* text;
        bool lenientTruth;
        double lenientNumber;
        const char* lenientText;
    } cases[] = {
        {"nil", false, 0, "", false, 0, ""},
        {"false", false, 0, "", false, 0, "false"},
        {"true", true, 0, "", true, 1, "true"},
        {"0", true, 0, "0", false, 0, "0"},
        {"100", true, 100, "100", true, 100, "100"},
        {"0.25", true, 0.25, "0.25", true, 0.25, "0.25"},
        {"'12'", true, 12, "12", false, 12, "12"},
        {"'2.5kg'", true, 0, "2.5kg", false, 2.5, "2.5kg"},
        {"'true'", true, 0, "true", true, 0, "true"},
        {"'True'", true, 0, "True", false, 0, "True"},
        {"{}", true, 0, "", false, 0, ""},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.value);
        const LuaVar value = Eval(expected.value);
        EXPECT_EQ(value.ToBool(), expected.truth);
        EXPECT_EQ(value.ToNumber(), expected.number);
        EXPECT_EQ(value.ToString(), expected.text);
        EXPECT_EQ(value.AsBool(), expected.lenientTruth);
        EXPECT_EQ(value.AsNumber(), expected.lenientNumber);
        EXPECT_EQ(value.AsString(), expected.lenientText);
    }
}

TEST_F(LuaVarTest, IntegersTruncateAndSaturate)
{
    EXPECT_EQ(Eval("-2.9").ToInt(), -2);
    EXPECT_EQ(Eval("1e300").ToInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Eval("0/0").ToInt(), 0);
    EXPECT_EQ(Eval("0xFF00FF00").To<unsigned>(), 0xFF00FF00u);
    EXPECT_EQ(Eval("2^63").To<std::uint64_t>(), std::uint64_t{1} << 63);
}

TEST_F(LuaVarTest, ReadsOnlyFieldsOfTheRightType)
{
    const LuaVar description = Eval("{time = 5.9, zero = 0, digits = '12', on = 1, pos = {3}, mode = 'dim',"
                                    " names = {'a', 7, 'b'}, ['a|b'] = 1, a = 2}");

    EXPECT_EQ(description.Get("duration||time|", -1), 5);
    EXPECT_EQ(description.Get("zero|time", -1), 0);
    EXPECT_EQ(description.Get("a|b", -1), 1);
    EXPECT_EQ(description.Get("digits", -1), -1);
    EXPECT_EQ(description.Get("time", "none"), "none");
    EXPECT_FALSE(description.Get("on", false));
    EXPECT_EQ(description.Get("pos", PointF(1, 2)), PointF(3, 2));
    EXPECT_THAT(description.Get("names", QVVector<utf8string>()), ElementsAre("a", "b"));
    EXPECT_EQ(description.GetEnumField("mode", Lamp::kModeNames, Lamp::Mode::Off), Lamp::Mode::Dim);
    EXPECT_EQ(description.GetEnumField("digits", Lamp::kModeNames), -1);

    Gadget gadget;
    EXPECT_TRUE(description.Apply("time", &gadget, &Gadget::SetX));
    EXPECT_FALSE(description.Apply("digits", &gadget, &Gadget::SetX));
    EXPECT_FLOAT_EQ(gadget.x, 5.9f);
}

TEST_F(LuaVarTest, SlotsCreateTablesOnlyWhenWritten)
{
    LuaVar save;
    EXPECT_TRUE(save["stats"]["served"].IsNil());
    EXPECT_TRUE(save.IsNil());

    save["stats"]["served"][1] = 3;
    const LuaVar alias = save;
    const LuaTableRef slot = alias["copy"];
    save["copy"] = save["stats"]["served"][1];
    save["list"].Append("x");

    EXPECT_EQ(slot.ToInt(), 3);
    EXPECT_EQ(alias["list"][1].ToString(), "x");
    EXPECT_EQ(alias.CountPairs(), 3);
}

TEST_F(LuaVarTest, BadAccessFailsSoftly)
{
    for (const char* source : {"7", "true", "print", "'len'", "io.stdout"})
    {
        const LuaVar value = Eval(source);
        value["len"] = 1;
        EXPECT_TRUE(value["len"].IsNil()) << source;
        EXPECT_TRUE(value.Items().empty()) << source;
    }

    const LuaVar table = lua.NewTable();
    table[LuaVar()] = 1;
    table[Eval("0/0")] = 1;
    EXPECT_EQ(table.CountPairs(), 0);

    const LuaVar hostile = Eval("setmetatable({}, {__index = function() error('no reading') end,"
                                " __newindex = function() error('no writing') end})");
    EXPECT_TRUE(hostile["x"].IsNil());
    EXPECT_THAT(TakeError(), HasSubstr("no reading"));
    hostile["x"] = 1;
    EXPECT_THAT(TakeError(), HasSubstr("no writing"));
}

TEST_F(LuaVarTest, ALoopMayChangeTheTable)
{
    LuaVar table = Eval("{10, 20, 30}");
    std::vector<int> seen;
    for (const auto& [key, value] : table)
    {
        seen.push_back(value.ToInt());
        table[key].SetNil();
        table["new" + key.ToString()] = true;
    }
    EXPECT_THAT(seen, ElementsAre(10, 20, 30));
}

// Saved data writes its lists with their indices, which Lua keeps in no particular order.
TEST_F(LuaVarTest, AListWalkedInIndexOrderComesFirstAndInOrder)
{
    const struct
    {
        const char* table;
        std::vector<std::string> order;
    } cases[] = {
        {"{[1] = 'a', [2] = 'b', [3] = 'c', [4] = 'd', [5] = 'e', [6] = 'f', [7] = 'g'}",
         {"a", "b", "c", "d", "e", "f", "g"}},
        {"{[7] = 'g', [5] = 'e', [3] = 'c', [1] = 'a', [2] = 'b', [4] = 'd', [6] = 'f'}",
         {"a", "b", "c", "d", "e", "f", "g"}},
        {"{'a', 'b', [4] = 'd', [10] = 'j', [0] = 'zero', [1.5] = 'half', [-1] = 'minus', name = 'n'}",
         {"a", "b", "d", "j"}},
        {"{[2^40] = 'big', [3] = 'c', [1e300] = 'huge', [2^31] = 'int', [2] = 'b', [-2^40] = 'minus'}",
         {"b", "c", "int", "big", "huge"}},
        {"{}", {}},
    };
    for (const auto& [text, order] : cases)
    {
        std::vector<std::string> seen;
        int pairs = 0;
        for (const auto& [key, value] : Eval(text).InIndexOrder())
        {
            ++pairs;
            if (seen.size() < order.size())
                seen.push_back(value.ToString().str());
        }
        EXPECT_EQ(seen, order) << text;
        EXPECT_EQ(pairs, Eval(text).CountPairs()) << text;
    }
}

TEST_F(LuaVarTest, CallsCollapseTheirResults)
{
    const LuaVar echo = Eval("function(...) return ... end");
    EXPECT_TRUE(echo().IsNil());
    EXPECT_EQ(echo("one").ToString(), "one");
    EXPECT_THAT(echo(1, 2.5f, 3u).To<std::vector<float>>(), ElementsAre(1, 2.5f, 3));
    EXPECT_TRUE(echo(LuaVar()).IsNil());

    const LuaVar object = Eval("{n = 2, times = function(self, factor) return self.n * factor end, flag = true}");
    EXPECT_EQ(object["times"].CallMethod(4).ToInt(), 8);
    EXPECT_TRUE(object.CallMethod("missing").IsNil());
    EXPECT_TRUE(object.CallMethod("flag").IsNil());
    EXPECT_EQ(object.RunWithSelf("return self.n, 5 -- a comment").ToInt(), 2);

    EXPECT_TRUE(Eval("function() error({}) end")().IsNil());
    EXPECT_THAT(TakeError(), HasSubstr("a table value"));
}

TEST_F(LuaVarTest, CallableFollowsMetatablesButNotForEver)
{
    EXPECT_TRUE(Eval("setmetatable({}, {__call = setmetatable({}, {__call = print})})").IsCallable());
    EXPECT_FALSE(Run("local t = {} return setmetatable(t, {__call = t})").IsCallable());

    const LuaVar source = Eval("{text = 'function() return 4 end', number = '4'}");
    const LuaVar target = lua.NewTable();
    target.ImportFunctionField(source, "text");
    target.ImportFunctionField(source, "number");
    EXPECT_EQ(target["text"]().ToInt(), 4);
    EXPECT_TRUE(target["number"].IsNil());
}

TEST_F(LuaVarTest, EqualityIsLuas)
{
    Run("local meta = {__eq = function() return true end} a, b = setmetatable({}, meta), setmetatable({}, meta)");
    EXPECT_TRUE(Eval("a") == Eval("b"));
    EXPECT_FALSE(Eval("a").RawEquals(Eval("b")));
    EXPECT_TRUE(Eval("'5'").Equals("5"));
    EXPECT_FALSE(Eval("5").Equals("5"));
    EXPECT_FALSE(Eval("nil").Equals(false));
}

TEST_F(LuaVarTest, OnlyLiveObjectsAreFound)
{
    auto token = std::make_shared<Token>();
    SetGlobal("token", token);
    EXPECT_TRUE(Eval("token").IsLightUserData());
    EXPECT_EQ(Eval("{__cpp = token}").To<std::shared_ptr<Token>>(), token);
    EXPECT_EQ(Eval("token").ToObject<Gadget>(), nullptr);

    token.reset();
    for (const char* source : {"token", "io.stdout", "{__cpp = io.stdout}", "{__cpp = '<deleted>'}", "{}", "null", "7"})
        EXPECT_EQ(Eval(source).ToCppObject(), nullptr) << source;

    Gadget gadget;
    Gadget* found = &gadget;
    EXPECT_FALSE(Eval("token").TryGet(found));
    EXPECT_EQ(found, &gadget);
    EXPECT_TRUE(Eval("null").TryGet(found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(LuaVarTest, DebugTextShowsTwoLevels)
{
    EXPECT_EQ(Eval("{a = {{1}, print}}").ToDebugString(),
              "{\n\t\"a\" = {\n\t\t1 = {..table..}\n\t\t2 = <C function>\n\t}\n}");
    EXPECT_EQ(Eval("nil").ToDebugString(), "<nil>");
}

} // namespace
} // namespace QV
