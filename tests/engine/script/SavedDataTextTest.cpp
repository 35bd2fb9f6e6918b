#include "tests/engine/script/support/ScriptTest.h"
#include "tests/engine/script/support/SlowData.h"

#include "engine/core/text/Format.h"
#include "engine/script/SavedDataText.h"

#include <random>

namespace QV
{
namespace
{

using testing::HasSubstr;

class SavedDataTextTest : public ScriptTest
{
protected:
    SavedDataTextTest()
    {
        // The pairs of a value in the order in which `next` walks them, all the way down.
        Run(R"(
            function walkInOrder(value)
                local parts = {}
                local function walk(v)
                    if type(v) == 'table' then
                        parts[#parts + 1] = '{'
                        for key, item in pairs(v) do
                            walk(key)
                            parts[#parts + 1] = '='
                            walk(item)
                        end
                        parts[#parts + 1] = '}'
                    elseif type(v) == 'number' then
                        parts[#parts + 1] = ('%.17g'):format(v)
                    elseif type(v) == 'string' then
                        parts[#parts + 1] = ('%q'):format(v)
                    else
                        parts[#parts + 1] = tostring(v)
                    end
                end
                walk(value)
                return table.concat(parts, ' ')
            end
            function runAsCode(text)
                local chunk = assert(loadstring(text))
                local values = {}
                setfenv(chunk, values)
                chunk()
                return values.saved
            end)");
    }

    /// What the interpreter makes of the text as code, and what the reader makes of it as data, walked in order.
    std::pair<std::string, std::string> BothWays(const std::string& text)
    {
        SetGlobal("text", text);
        SetGlobal("read", lua.LoadData(text, "saved"));
        return {Eval("walkInOrder(runAsCode(text))").ToString().str(), Eval("walkInOrder(read)").ToString().str()};
    }
};

/// Random literals in every form that Lua reads as one.
class LiteralWriter
{
public:
    explicit LiteralWriter(unsigned seed) : random(seed) {}

    std::string Value(int depth)
    {
        switch (Pick(depth < 4 ? 5 : 4))
        {
        case 0:
            return Text();
        case 1:
            return Number();
        case 2:
            return Pick(2) ? "true" : "false";
        case 3:
            return Text();
        default:
            return Table(depth + 1);
        }
    }

private:
    int Pick(int count) { return std::uniform_int_distribution(0, count - 1)(random); }

    std::string Space()
    {
        constexpr const char* spaces[] = {"", "", " ", "\t", "\n", "\r\n", "\n\r", " \v\f "};
        return spaces[Pick(std::size(spaces))];
    }

    std::string Name()
    {
        constexpr const char* names[] = {"a", "coins", "_name", "x1", "andy", "nil_", "endless", "The_End"};
        return names[Pick(std::size(names))];
    }

    std::string Table(int depth)
    {
        std::string text = "{" + Space();
        // Now and then more than the fifty values without keys that Lua stores at a time.
        const int count = Pick(8) == 0 ? 40 + Pick(40) : Pick(7);
        for (int field = 0; field < count; ++field)
        {
            switch (Pick(5))
            {
            case 0:
                text += Name() + Space() + "=" + Space() + Value(depth);
                break;
            case 1:
            case 2:
            {
                const std::string key = Pick(3) == 0 ? Text() : Pick(2) ? std::to_string(Pick(60)) : Number(false);
                // "[[" would open a long text.
                text += "[ " + Space() + (Pick(9) == 0 ? "true" : key) + Space() + "]" + Space() + "=" + Space() +
                        Value(depth);
                break;
            }
            default:
                text += Pick(9) == 0 ? "nil" : Value(depth);
            }
            text += Space();
            if (field + 1 < count || Pick(2))
                text += Pick(4) ? "," : ";";
            text += Space();
        }
        return text + "}";
    }

    /// Never -0, which Lua's compiler keeps as one constant with 0, whichever of them comes first.
    std::string Number(bool mayDivide = true)
    {
        const std::string sign = Pick(3) == 0 ? "-" + Space() : "";
        switch (Pick(mayDivide ? 7 : 4))
        {
        case 0:
            return sign + std::to_string(1 + Pick(100000));
        case 1:
            return sign + std::to_string(Pick(1000)) + "." + std::to_string(1 + Pick(999));
        case 2:
            return sign + "." + std::to_string(1 + Pick(99));
        case 3:
            return sign + std::to_string(1 + Pick(9)) + (Pick(2) ? "e" : "E") + (Pick(2) ? "-" : "+") +
                   std::to_string(Pick(300));
        case 4:
            return sign + std::to_string(Pick(2)) + Space() + "/" + Space() + "0";
        case 5:
            return sign + "9007199254740993";
        default:
            return sign + std::to_string(1 + Pick(9)) + ".";
        }
    }

    std::string Text()
    {
        if (Pick(4) == 0)
            return LongText();
        const char quote = Pick(2) ? '"' : '\'';
        std::string text(1, quote);
        for (int length = Pick(12); length > 0; --length)
        {
            constexpr const char* pieces[] = {"a",        "Z",   " ",    "\\n",   "\\\n", "\\\r\n", "\\\\",   "\\\"",
                                              "\\'",      "\\0", "\\00", "\\255", "\\9",  "\\a\\b", "\\f\\v", "\\t\\r",
                                              "\xC3\xA9", "]]",  "[[",   "%",     "\x7F", "\\q"};
            text += pieces[Pick(std::size(pieces))];
        }
        return text + quote;
    }

    std::string LongText()
    {
        const std::string level(static_cast<std::size_t>(Pick(3)), '=');
        std::string text = "[" + level + "[" + (Pick(2) ? "\n" : "");
        for (int length = Pick(8); length > 0; --length)
        {
            constexpr const char* pieces[] = {"a", "\r\n", "\n", "\n\r", "\r", "\"", "\\n", "] ", "=", "\x01"};
            text += pieces[Pick(std::size(pieces))];
        }
        if (!level.empty() && Pick(2))
            text += "[[]]";
        return text + "]" + level + "]";
    }

    std::mt19937 random;
};

// Whatever Lua reads as a table of literals, the reader makes the same of, down to the order in which its pairs are
// walked: its tables have the sizes that Lua would give them, and take their fields in Lua's order.
TEST_F(SavedDataTextTest, LiteralsAreReadAsLuaReadsThem)
{
    for (unsigned seed = 1; seed <= 300; ++seed)
    {
        const std::string text = "saved" + std::string(seed % 3 ? " = " : "=\n") + LiteralWriter(seed).Value(0);
        const auto [asCode, asData] = BothWays(text);
        ASSERT_EQ(asData, asCode) << "seed " << seed << ":\n" << text;
    }
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(SavedDataTextTest, NestingIsKeptToItsLimit)
{
    const auto nested = [](int depth, const std::string& inner) {
        return "saved = " + std::string(static_cast<std::size_t>(depth), '{') + inner +
               std::string(static_cast<std::size_t>(depth), '}');
    };
    EXPECT_TRUE(lua.LoadData(nested(101, ""), "saved").IsTable());
    EXPECT_TRUE(lua.LoadData(nested(100, "1"), "saved").IsTable());
    EXPECT_EQ(TakeLog(), "");
    for (const std::string& text : {nested(102, ""), nested(101, "1"), nested(1'000'000, "")})
    {
        EXPECT_TRUE(lua.LoadData(text, "saved").IsNil());
        EXPECT_THAT(TakeLog(), HasSubstr("it is too large or nested too deeply"));
    }
}

// The game writes no long texts, but Lua reads them, and each is read up to its closing bracket only, however long the
// line that holds it.
TEST_F(SavedDataTextTest, LongTextsOnOneLineAreReadInTimeInStepWithThem)
{
    std::string text = "saved = {";
    for (int number = 1; number <= 400'000; ++number)
    {
        text += "[[a]],";
    }
    const LuaVar saved = lua.LoadData(text + "[==[b\r\nc]==]}", "saved");
    EXPECT_EQ(saved.Length(), 400001);
    EXPECT_EQ(saved.GetAt(400001).ToString(), "b\nc");
    EXPECT_EQ(TakeLog(), "");
}

// The limit of what saved data may hold counts each number as long as the interpreter's own text of it, "%.14g".
TEST_F(SavedDataTextTest, NumbersCountAsLongAsTheirWrittenText)
{
    const auto fewestBytes = [](const std::string& numeral) {
        const std::string text = "saved = {" + numeral + "}";
        std::int64_t bytes = 0;
        while (bytes < 100 && !std::holds_alternative<SavedDataText>(
                                  SavedDataText::Read(text, "saved", 100, bytes, [] { return true; })))
            ++bytes;
        return bytes;
    };
    const std::int64_t ofOne = fewestBytes("1");
    for (const char* numeral : {"99999999999999", "100000000000000", "4503599628419072", "-4503599628419072",
                                "123456789012345678", "999999999999995", "999999999999985", "100000000000005",
                                "100000000000015", "9007199254740993", "999999999999999999", "1e18", "0.1", "1e300"})
    {
        const std::string written = Eval(Format("('%%.14g'):format(%s)", numeral).str()).ToString().str();
        EXPECT_EQ(fewestBytes(numeral) - ofOne, std::ssize(written) - 1) << numeral << " is written " << written;
    }
}

TEST_F(SavedDataTextTest, AnythingButLiteralsIsRefusedUnrun)
{
    const struct
    {
        const char* text;
        const char* reason;
    } cases[] = {
        {"saved = {} ran = true", "it is not saved data: 'ran' at line 1"},
        {"local saved = {}", "it is not saved data: 'local' at line 1"},
        {"saved = {\n\tcoins = f(),\n}", "it is not saved data: 'f' at line 2"},
        {"saved = {ran}", "it is not saved data: 'ran' at line 1"},
        {"saved = {1 + 2}", "it is not saved data: '+' at line 1"},
        {"saved = {2 / 3}", "it is not saved data: a division at line 1"},
        {"saved = {2 ^ 3}", "it is not saved data: '^' at line 1"},
        {"saved = {0x10}", "it is not saved data: a malformed number at line 1"},
        {"saved = {1e}", "it is not saved data: a malformed number at line 1"},
        {"saved = {- -1}", "it is not saved data: '-' at line 1"},
        {"saved = {'a' .. 'b'}", "it is not saved data: '.' at line 1"},
        {"saved = {[{}] = 1}", "it is not saved data: a table as a key at line 1"},
        {"saved = {[0/0] = 1}", "it is not saved data: NaN as a key at line 1"},
        {"saved = {[nil] = 1}", "it is not saved data: nil as a key at line 1"},
        {"saved = {} -- a note", "it is not saved data: a comment at line 1"},
        {"saved = 'unfinished\nline'", "it is not saved data: an unfinished text at line 1"},
        {"saved = '\\256'", "it is not saved data: an escape sequence too large at line 1"},
        {"saved = [[a [[b]] c]]", "it is not saved data: a long text nested in another at line 1"},
        {"saved = [==[a]=]", "it is not saved data: an unfinished long text at line 1"},
        {"saved = [=x", "it is not saved data: a long bracket that does not open at line 1"},
        {"saved = {", "it is not saved data: its end comes too early at line 1"},
        {"saved = function() end", "it is not saved data: 'function' at line 1"},
        {"saved = setmetatable({}, {})", "it is not saved data: 'setmetatable' at line 1"},
        {"other = {}", "it is not saved data: it sets 'other', not 'saved'"},
        {"QV.saved = {}", "it is not saved data: it sets 'QV.saved', not 'saved'"},
        {"\x1bLua\x51", "it is not saved data: '\\27' at line 1"},
        {"", "it is not saved data: its end comes too early at line 1"},
    };
    for (const auto& [text, reason] : cases)
    {
        EXPECT_TRUE(lua.LoadData(text, "saved").IsNil()) << text;
        EXPECT_THAT(TakeLog(), HasSubstr(reason)) << text;
    }
    EXPECT_TRUE(Eval("ran == nil and f == nil"));
}

// Lua's hash of a text samples at most 32 of its bytes, and it hashes a number by the sum of its two words modulo an
// odd number. Lists of similar names, of long texts that differ only in bytes that the hash skips, and of whole numbers
// with a common step, which such a modulus may share, put a few of them into some chains. All those are read, while
// texts or keys made to share a chain, or to give strings that share one when they are saved, are refused before any
// of them is made.
TEST_F(SavedDataTextTest, OnlyValuesThatLuaHashesAlikeAreRefused)
{
    std::string names = "saved = {";
    std::string keys = "saved = {";
    for (int number = 1; number <= 100'000; ++number)
    {
        names += Format("[%d] = 'profile %d',", number, number).str();
        keys += Format("k%d = %d,", number, number).str();
    }
    // A hundred of these 47 bytes share each hash: the hash takes every second byte, and skips both numbers.
    std::string sentences = "saved = {";
    std::string days = "saved = {";
    std::string steps = "saved = {";
    for (int number = 1; number <= 10'000; ++number)
    {
        sentences += Format("[%d] = 'Level %d of episode %d completed with three stars',", number, 10 + number % 100,
                            10 + number / 100)
                         .str();
        days += Format("[%lld] = %d,", 1'577'836'800LL + 86'400LL * number, number).str();
        steps += Format("[%d] = %d,", 15 * number, number).str();
    }
    for (const std::string& text : {names + "}", keys + "}", sentences + "}", days + "}", steps + "}"})
    {
        EXPECT_TRUE(lua.LoadData(text, "saved").IsTable()) << text.substr(0, 60);
    }
    EXPECT_EQ(TakeLog(), "");

    // Saving writes the index of each value of a list, numbers and escaped texts as strings of their own, and asks for
    // the names of the types of every key and value, which the interpreter holds already as it holds "true" and
    // "false". Those count in the chains too.
    constexpr int most = SavedDataText::kMostAlikeInOneChain;
    constexpr int mostKeys = SavedDataText::kMostKeysAtOneNode;
    const auto moreThan = [](const char* kind) { return std::string(kind) + " that Lua hashes alike"; };
    const std::string fewestRefused = std::to_string(most + 1);
    const std::string fewestKeysRefused = std::to_string(mostKeys + 1);
    const struct
    {
        std::string text;
        std::string reason;
    } cases[] = {
        {"saved = {list = " + Testing::TextsHashedAlike(2000) + "}",
         "2000 of its 2001 texts are ones that Lua hashes alike"},
        {"saved = {list = " + Testing::KeysHashedAlike(2000) + "}",
         "the table at line 1 holds 2000 keys that Lua hashes alike"},
        {"saved = {list = " + Testing::QuotedTextsHashedAlike(2000) + "}",
         "2001 of the 6008 texts that it holds, that saving makes of it and that the game always makes are ones that "
         "Lua hashes alike"},
        {"saved = {keys = " + Testing::KeysCollidingAtConstructorSize(1024) + "}",
         "the table at line 1 holds 1024 keys that Lua hashes alike"},
        {"saved = {ok = " + Testing::TextsHashedAlike(most) + "}", ""},
        {"saved = {ok = " + Testing::TextsHashedAlike(most + 1) + "}",
         fewestRefused + " of its " + std::to_string(most + 2) + " texts are ones that Lua hashes alike"},
        {"saved = {list = " + Testing::TextsHashedLike("true", most) + "}", moreThan("are ones")},
        {"saved = {list = " + Testing::TextsHashedLike("number", most) + "}", moreThan("are ones")},
        {"saved = {list = " + Testing::TextsHashedLike("7", most) + "}", moreThan("are ones")},
        {"saved = {numbers = " + Testing::NumbersWrittenAlike(most + 100) + "}",
         std::to_string(most + 100) + " of the " + std::to_string(2 * (most + 100) + 8) +
             " texts that it holds, that saving makes of it and that the game always makes are ones that Lua hashes "
             "alike"},
        {"saved = {numbers = " + Testing::NumbersWrittenAlike(most - 10) + "}", ""},
        {"saved = {keys = " + Testing::KeysSetAgain(mostKeys + 1, 5000) + "}",
         "the table at line 1 holds " + fewestKeysRefused + " keys that Lua hashes alike"},
        {"saved = {keys = " + Testing::NumberKeysSetAgain(mostKeys + 1, 5000) + "}",
         "the table at line 1 holds " + fewestKeysRefused + " keys that Lua hashes alike"},
        // Each text made again, and each key set again, searches its chain once more, which holds so few. The keys of
        // the repeats are saved as texts of their own, and some thirty of them share the chain of the alike texts.
        {"saved = {list = " + Testing::TextsHashedAlike(most - 64) +
             ", again = " + Testing::RepeatsOfTheFirstText(100'000) + "}",
         ""},
        {"saved = {keys = " + Testing::KeysSetAgain(mostKeys, 100'000) + "}", ""},
        {"saved = {list = " + Testing::TextsHashedApart(500) +
             ", again = " + Testing::RepeatsOfTheFirstText(100'000, true) + "}",
         ""},
    };
    for (const auto& [text, reason] : cases)
    {
        EXPECT_EQ(lua.LoadData(text, "saved").IsNil(), !reason.empty()) << text.substr(0, 40);
        const std::string log = TakeLog();
        if (reason.empty())
            EXPECT_EQ(log, "") << text.substr(0, 40);
        else
            EXPECT_THAT(log, HasSubstr(reason)) << text.substr(0, 40);
    }
}

// Each file is judged by what it holds itself, whatever the interpreter holds of other saved data: the texts of one
// may share chains with those of the other, and each passes at most the bound of the other's. A file that holds more
// than that in one chain is refused whichever is read first.
TEST_F(SavedDataTextTest, EachFileIsJudgedByWhatItHoldsAlone)
{
    constexpr int most = SavedDataText::kMostAlikeInOneChain;
    const std::string alike = "{list = " + Testing::TextsHashedAlike(most) + "}";
    const std::string tooMany = "{list = " + Testing::TextsHashedAlike(most + 100) + "}";
    const std::string repeats = "{again = " + Testing::RepeatsOfTheFirstText(20'000) + "}";
    const std::string tooManyRefused = std::to_string(most + 100) + " of its";
    const struct
    {
        const char* name;
        const std::string& table;
    } reads[] = {
        {"settings", alike},   {"profiles", repeats}, {"profiles", alike},   {"settings", repeats},
        {"settings", tooMany}, {"profiles", repeats}, {"profiles", tooMany}, {"settings", alike},
    };
    for (const auto& [name, table] : reads)
    {
        const bool isRefused = &table == &tooMany;
        EXPECT_EQ(lua.LoadData(name + (" = " + table), name).IsNil(), isRefused) << name << " " << table.substr(0, 40);
        const std::string log = TakeLog();
        if (isRefused)
            EXPECT_THAT(log, HasSubstr(tooManyRefused));
        else
            EXPECT_EQ(log, "");
    }
}

// Each table is judged by its own keys, whatever the other tables hold: the game may keep it without them, as when the
// profile that holds them is deleted. A copy of keys that share few nodes at the table's own sizes, but more and more
// as the copy grows to them, is refused beside many keys spread fairly as well as alone.
TEST_F(SavedDataTextTest, EachTableIsJudgedByItsOwnKeys)
{
    const std::string crowded = Testing::KeysInCrowdedNodes(100, SavedDataText::kMostKeysAtOneNode);
    std::string spread = "{";
    for (int number = 1; number <= 100'000; ++number)
        spread += Format("k%d = %d,", number, number).str();
    spread += "}";
    for (const std::string& text :
         {"saved = {crowded = " + crowded + "}", "saved = {crowded = " + crowded + ",\nspread = " + spread + "}"})
    {
        EXPECT_TRUE(lua.LoadData(text, "saved").IsNil()) << text.substr(0, 40);
        EXPECT_THAT(TakeLog(), HasSubstr("the table at line 1 holds"));
    }
}

} // namespace
} // namespace QV
