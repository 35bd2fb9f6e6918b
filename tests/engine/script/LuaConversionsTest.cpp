#include "engine/script/LuaConversions.h"

#include "tests/engine/core/support/Printers.h"
#include "tests/engine/script/support/ScriptTest.h"

namespace QV
{
namespace
{

class LuaConversionsTest : public ScriptTest
{
protected:
    template <class T>
    LuaVar Written(const T& source)
    {
        LuaVar value(&lua);
        ToLua(source, value);
        return value;
    }
};

TEST_F(LuaConversionsTest, MissingPartsOfAPointKeepTheirValue)
{
    const std::pair<const char*, PointF> cases[] = {{"{1, 2}", {1, 2}},       {"{1, 2, x = 3}", {3, 2}},
                                                    {"{y = 2.5}", {7, 2.5f}}, {"{x = '1'}", {7, 8}},
                                                    {"'text'", {7, 8}},       {"nil", {7, 8}}};
    for (const auto& [source, point] : cases)
        EXPECT_EQ(ToPoint(Eval(source), {7, 8}), point) << source;

    PointI whole;
    FromLua(whole, Eval("{1.9, -1.9}"));
    EXPECT_EQ(whole, PointI(1, -1));
}

TEST_F(LuaConversionsTest, EdgeKeysMoveARectangle)
{
    const std::pair<const char*, RectF> cases[] = {
        {"{1, 2, 3, 4}", {1, 2, 3, 4}},
        {"{w = 3, height = 4, minX = 10, maxY = 20}", {10, 16, 3, 4}},
        {"{w = -3, h = -4, minX = 10, maxY = 20}", {13, 20, -3, -4}},
        {"{w = 3, minX = 10, maxX = 5}", {2, 0, 3, 0}},
    };
    for (const auto& [source, rect] : cases)
    {
        EXPECT_EQ(ToRect(Eval(source)), rect) << source;
        EXPECT_EQ(ToRect(Written(rect)), rect) << source;
    }
}

TEST_F(LuaConversionsTest, ColoursInEveryNotation)
{
    constexpr std::uint32_t before = 0x11223344;
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"{1, 0, 0, 1}", 0xFF0000FF},
        {"{r = 0, blue = 1}", 0x110033FF},
        {"0x80FF0000", 0x80FF0000},
        {"-1", 0xFFFFFFFF},
        {"'grey'", 0xFF808080},
        {"'#FF00FF00'", 0xFF00FF00},
        {"'#00FF00'", 0x0000FF00},
        {"'4278190335'", 0xFF0000FF},
        {"'Red'", before},
        {"'#FFF'", before},
        {"true", before},
    };
    for (const auto& [source, packed] : cases)
        EXPECT_EQ(ToColor(Eval(source), Color(before)).Pack(), packed) << source;

    EXPECT_EQ(Written(Color::White).CountPairs(), 0);
    EXPECT_EQ(ToColor(Written(Color(0.5f, 1, 0, 0.25f))), Color(0.5f, 1, 0, 0.25f));
}

TEST_F(LuaConversionsTest, AnchorsSurviveBothWrittenForms)
{
    const struct
    {
        const char* source;
        Anchor anchor;
        bool roundDown;
    } cases[] = {{"'bottomLeft'", Anchor::BottomLeft, true},
                 {"{type = 'center', x = 1, y = 2, roundDown = false}", Anchor::Center, false},
                 {"{3, y = 4}", {3, 4}, true},
                 {"{type = 'Center', 3, 4}", Anchor::TopLeft, true},
                 {"{x = 3}", Anchor::TopLeft, true}};

    for (const auto& [source, anchor, roundDown] : cases)
    {
        const LuaVar compact = Written(ToAnchor(Eval(source)));
        LuaVar full(&lua);
        ToLuaTable(ToAnchor(compact), full);

        EXPECT_EQ(compact.IsString(), roundDown && !anchor.IsCustom()) << source;
        EXPECT_TRUE(ToAnchor(full) == anchor) << source;
        EXPECT_EQ(ToAnchor(full).roundDown, roundDown) << source;
    }
}

} // namespace
} // namespace QV
