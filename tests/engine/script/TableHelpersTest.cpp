#include "tests/engine/script/support/Gadgets.h"
#include "tests/engine/script/support/ScriptTest.h"

namespace QV
{
namespace
{

using TableHelpersTest = ScriptTest;

TEST_F(TableHelpersTest, CopiesStopAtTheDepthAndAtNativeObjects)
{
    const Gadgets::Chore chore;
    SetGlobal("native", chore);
    const LuaVar source = Run("source = {one = {two = {}}, object = native} source.cycle = source return source");
    SetGlobal("shallow", source.Copy(1));
    SetGlobal("middle", source.Copy(2));
    SetGlobal("deep", source.Copy());

    EXPECT_TRUE(Eval("shallow ~= source and shallow.one == source.one"));
    EXPECT_TRUE(Eval("middle.one ~= source.one and middle.one.two == source.one.two"));
    EXPECT_TRUE(Eval("deep.one.two ~= source.one.two and deep.cycle == deep and deep.object == native"));
    EXPECT_EQ(chore.GetLuaTable().Copy(), chore.GetLuaTable());
}

TEST_F(TableHelpersTest, MergingFillsGapsOrOverwrites)
{
    Run(R"(
        function merged(overwrite)
            local destination = {off = false, nested = {kept = 1, both = 1}}
            local source = {off = true, new = 2, nested = {both = 2, added = 2}}
            destination.cycle, source.cycle = destination, source
            return table.copy_into(destination, source, -1, overwrite, false)
        end
        gaps, over = merged(false), merged(true))");

    EXPECT_TRUE(Eval("gaps.off == false and gaps.new == 2 and gaps.nested.both == 1 and gaps.nested.added == 2"));
    EXPECT_TRUE(Eval("over.off == true and over.nested.both == 2 and over.nested.kept == 1"));
}

TEST_F(TableHelpersTest, ArraysAndMembership)
{
    for (const char* array : {"{}", "{1, false, 3}"})
        EXPECT_TRUE(Eval(array).IsArray()) << array;
    for (const char* other : {"{1, x = 2}", "{[2] = 1}", "'text'", "nil"})
        EXPECT_FALSE(Eval(other).IsArray()) << other;
    EXPECT_TRUE(Eval("table.contains({a = 5}, 5) and not table.contains({5}, '5') and not table.contains(nil, 5)"));
}

} // namespace
} // namespace QV
