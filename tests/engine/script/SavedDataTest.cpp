#include "tests/engine/core/support/TempFolder.h"
#include "tests/engine/script/support/Gadgets.h"
#include "tests/engine/script/support/ScriptTest.h"
#include "tests/engine/script/support/SlowData.h"

#include "engine/core/Scrambler.h"
#include "engine/core/messages/Message.h"
#include "engine/script/Configuration.h"
#include "engine/script/GameSettings.h"
#include "engine/script/LuaChunk.h"
#include "engine/script/SavedDataText.h"

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

namespace QV
{
namespace
{

using testing::HasSubstr;

class SavedDataTest : public ScriptTest
{
protected:
    SavedDataTest() { lua.SetSavedDataReadBound(Testing::kUnhurriedReadBoundMs); }

    const Testing::TempFolder folder;
    const std::string path = folder.Path("saved.dat");
};

TEST_F(SavedDataTest, DataComesBackExactly)
{
    const Gadgets::Chore chore;
    SetGlobal("native", chore);
    Run(R"(
        local shared = {1}
        data = {
            scalars = {0.1, 1 / 3, 2 ^ 53 + 2, -1e308, 1 / 0, false, 'quote " \\ \n \r \0 ]] \255', [-1.5] = 1,
                       [true] = 2, ["end"] = 3},
            empty = {}, first = shared, second = shared, nan = 0 / 0,
            dropped = {print, io.stdout, native, [{}] = 1}}
        data.dropped.cycle = data)");

    for (const bool scramble : {false, true})
    {
        const LuaVar text = Eval("data").Serialize("saved", path, scramble);
        EXPECT_EQ(ReadPlainFile(path) == text.ToStringView(), !scramble);

        SetGlobal("loaded", lua.LoadDataFile(path, "saved"));
        EXPECT_EQ(Eval("loaded.scalars").CountPairs(), 10);
        Run("for key, value in pairs(data.scalars) do assert(loaded.scalars[key] == value, key) end");
        EXPECT_TRUE(Eval("next(loaded.empty) == nil and next(loaded.dropped) == nil and loaded.second[1] == 1"));
        EXPECT_TRUE(Eval("loaded.nan ~= loaded.nan and saved == nil"));
        EXPECT_EQ(Eval("loaded").Serialize("saved", path, scramble), text) << "the order of the keys is fixed";
    }
}

TEST_F(SavedDataTest, TheTextKeepsItsForm)
{
    // Saved files keep the form that earlier versions wrote.
    const LuaVar text = Run(R"(return {[true] = false, [-2] = 2 ^ 53, x = 0.1, empty = {},
                                       list = {'a"\n', math.huge, 1e15, -7, 2.5}})")
                            .Serialize("saved", path, false);
    EXPECT_EQ(text.ToStringView(), "saved = {\n"
                                   "\t[true] = false,\n"
                                   "\t[-2] = 9007199254740992,\n"
                                   "\t[\"empty\"] = {},\n"
                                   "\t[\"list\"] = {\n"
                                   "\t\t[1] = \"a\\\"\\\n\",\n"
                                   "\t\t[2] = 1/0,\n"
                                   "\t\t[3] = 1e+15,\n"
                                   "\t\t[4] = -7,\n"
                                   "\t\t[5] = 2.5,\n"
                                   "\t},\n"
                                   "\t[\"x\"] = 0.1,\n"
                                   "}\n");
}

// Whatever the game saves reads back equal, and saves again to the same bytes: random tables of every kind of key and
// value that the serializer writes, with the numbers and bytes that are hard to write.
TEST_F(SavedDataTest, RandomTablesComeBackEqualAndSaveToTheSameBytes)
{
    Run(R"(
        local seed = 20261229
        local function random(count)
            seed = seed * 16807 % 2147483647
            return seed % count
        end
        local function pick(values)
            return values[random(#values) + 1]
        end

        local zero = 0
        local NUMBERS = {0 / 0, 1 / 0, -1 / 0, -zero, 0, 2 ^ 53, -2 ^ 53, 2 ^ 53 - 1, 2 ^ 52 + 0.5, 1e14, 1e14 - 1,
                         1e14 + 1, -1e14, 1e14 - 0.5, 1e15, 1e15 + 1, 1e15 - 0.125, -1e15, 99999999999999.9, 0.1, 1 / 3,
                         -2 / 3, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1e100, 123.456, -7, 42}
        local BYTES = {0, 1, 9, 10, 13, 26, 34, 37, 39, 91, 92, 93, 127, 128, 191, 192, 255}
        local function text()
            local bytes = {}
            for index = 1, random(14) do
                bytes[index] = random(3) == 0 and pick(BYTES) or random(256)
            end
            return string.char(unpack(bytes))
        end
        local function number()
            local kind = random(3)
            if kind == 0 then
                return pick(NUMBERS)
            end
            local whole = random(2000001) - 1000000
            return kind == 1 and whole or whole / 1024 + random(7) / 3
        end
        local KEYS = {text, number, function() return random(50) + 1 end, function() return random(2) == 0 end}
        local function key()
            local made = pick(KEYS)()
            if made ~= made then
                return 1
            end
            return made
        end

        local table_
        local VALUES = {text, number, function() return random(2) == 0 end, function(depth) return table_(depth) end}
        function table_(depth)
            local made = {}
            for _ = 1, depth < 4 and random(9) or 0 do
                made[key()] = pick(VALUES)(depth + 1)
            end
            return made
        end

        -- As deeply nested as a table may be: the innermost is the hundredth below the root.
        local function nested(count)
            local inner = {}
            for _ = 2, count do
                inner = {inner}
            end
            return inner
        end

        samples = {}
        for index = 1, 300 do
            local sample = table_(0)
            if index % 30 == 0 then
                sample[text()] = nested(100)
            end
            samples[index] = sample
        end
        samples[#samples + 1] = {list = (function() local list = {} for i = 1, 1000 do list[i] = number() end
                                                  return list end)()}
        tooDeep = {nested(101)}

        function same(a, b)
            if a ~= a then
                return b ~= b
            elseif type(a) ~= "table" or type(b) ~= "table" then
                return a == b
            end
            for key, value in pairs(a) do
                if not same(value, rawget(b, key)) then
                    return false
                end
            end
            for key in pairs(b) do
                if rawget(a, key) == nil then
                    return false
                end
            end
            return true
        end
    )");

    const LuaVar samples = Eval("samples");
    std::string allTexts;
    for (int index = 1; index <= samples.Length(); ++index)
    {
        const LuaVar text = lua.ComposeSavedText(samples.GetAt(index), "saved");
        ASSERT_TRUE(text.IsString()) << index;
        allTexts += text.ToStringView();
        const LuaVar loaded = lua.LoadData(text.ToStringView(), "saved");
        ASSERT_TRUE(loaded.IsTable()) << index << "\n" << text.ToStringView() << TakeLog();
        EXPECT_TRUE(Eval("same").Call(samples.GetAt(index), loaded).ToBool()) << index << "\n" << text.ToStringView();
        EXPECT_EQ(lua.ComposeSavedText(loaded, "saved"), text) << index;
    }
    EXPECT_EQ(TakeLog(), "");
    const std::string innermost = std::string(100, '\t') + "[1] = {}";
    for (const std::string_view part : {"0/0", "-1/0", "\\000", "\\\n", "\\r", "%", "\x80", "[true]", "[false]", "[-",
                                        "9007199254740992", "1e+15", "99999999999999", ".5", innermost.c_str()})
    {
        EXPECT_NE(allTexts.find(part), std::string::npos) << "the samples hold no " << part;
    }

    EXPECT_TRUE(Eval("tooDeep").Serialize("saved", path, false).IsNil());
    EXPECT_THAT(TakeLog(), HasSubstr("Couldn't save"));
}

TEST_F(SavedDataTest, AScrambledFileNeverCompilesAsItIs)
{
    for (const char* name : {"playerManager", "QV.registry"})
    {
        lua.NewTable().Serialize(name, path, true);
        std::string bytes = ReadPlainFile(path).value();
        EXPECT_FALSE(lua.IsValidBuffer(bytes, false)) << name;
        EXPECT_TRUE(lua.LoadData(bytes, name).IsTable()) << name;
    }
}

TEST_F(SavedDataTest, AFailedSaveKeepsTheOldFile)
{
    Eval("{coins = 5}").Serialize("saved", path, true);
    const auto expectFailure = [&] {
        EXPECT_TRUE(Eval("{coins = 6}").Serialize("saved", path, true).IsNil());
        EXPECT_THAT(TakeLog(), HasSubstr("Couldn't save"));
        EXPECT_EQ(lua.LoadDataFile(path, "saved").Get("coins", 0), 5);
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    };

    Run("function serializeTable(_, _, path) io.open(path, 'w'):close() error('half way') end");
    expectFailure();
    EXPECT_THAT(TakeError(), HasSubstr("half way"));
}

// The temporary file is the save's own: nothing that stands at its path can hold the save up, make it fail or send the
// text elsewhere.
TEST_F(SavedDataTest, WhateverStandsAtTheTemporaryPathGivesWay)
{
    namespace fs = std::filesystem;
    const std::string temporary = path + ".tmp";
    const std::string outside = folder.Write("elsewhere/outside.dat", "outside");
    const struct
    {
        const char* what;
        std::function<void()> make;
        bool isLogged;
    } cases[] = {
        {"a pipe", [&] { mkfifo(temporary.c_str(), 0644); }, true},
        {"a folder", [&] { folder.Write("saved.dat.tmp/inner/file", "x"); }, true},
        {"an empty folder", [&] { fs::create_directory(temporary); }, true},
        {"a link to a file outside", [&] { fs::create_symlink(outside, temporary); }, true},
        {"a dangling link", [&] { fs::create_symlink(folder.Path("nowhere"), temporary); }, true},
        {"a save's leftover", [&] { folder.Write("saved.dat.tmp", "saved = {half"); }, false},
    };
    for (int coins = 0; const auto& [what, make, isLogged] : cases)
    {
        make();
        ++coins;
        EXPECT_TRUE(Run("return {coins = " + std::to_string(coins) + "}").Serialize("saved", path, true).IsString())
            << what;
        EXPECT_EQ(lua.LoadDataFile(path, "saved").Get("coins", 0), coins) << what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(temporary))) << what;
        EXPECT_EQ(folder.Read("elsewhere/outside.dat"), "outside") << what;
        EXPECT_EQ(TakeLog().find("in the way") != std::string::npos, isLogged) << what;
    }
    EXPECT_FALSE(fs::exists(folder.Path("nowhere")));
}

TEST_F(SavedDataTest, WhatCouldNotBeReadAgainIsNotWritten)
{
    Eval("{coins = 5}").Serialize("saved", path, true);
    // The last would take 100 GB: its text is given up once it passes the limit.
    const char* const tables[] = {"local t = {} for _ = 1, 150 do t = {t} end return t", "return {('x'):rep(2 ^ 24)}",
                                  "local t, s = {}, ('x'):rep(2 ^ 20) for i = 1, 100000 do t[i] = s end return t"};
    for (const char* table : tables)
    {
        EXPECT_TRUE(Run(table).Serialize("saved", path, true).IsNil()) << table;
        EXPECT_THAT(TakeLog(), HasSubstr("Couldn't save")) << table;
        EXPECT_EQ(lua.LoadDataFile(path, "saved").Get("coins", 0), 5) << table;
    }

    // More numbers than Lua's compiler could give one chunk as constants are data all the same.
    EXPECT_TRUE(
        Run("local t = {} for i = 1, 300000 do t[i] = i + 0.5 end return t").Serialize("saved", path, true).IsString());
    EXPECT_EQ(lua.LoadDataFile(path, "saved").GetAt(300000).ToNumber(), 300000.5);

    const LuaVar largest = Eval("{('x'):rep(2 ^ 24 - 64)}");
    EXPECT_TRUE(largest.Serialize("saved", path, true).IsString());
    EXPECT_EQ(lua.LoadDataFile(path, "saved").GetAt(1).ToStringView().size(), (1u << 24) - 64);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(SavedDataTest, AFileTooLargeToReadIsRefusedByItsSize)
{
    std::filesystem::resize_file(folder.Write("saved.dat", ""), std::uintmax_t{64} << 30);

    EXPECT_TRUE(lua.LoadDataFile(path, "saved").IsNil());
    SetGlobal("path", path);
    EXPECT_TRUE(Eval("loadfile(path) == nil").ToBool());
    const std::string log = TakeLog();
    EXPECT_EQ(std::ranges::count(log, '\n'), 2) << log;
    EXPECT_THAT(log, HasSubstr("saved.dat' is not read: it holds 68719476736 bytes"));
}

TEST_F(SavedDataTest, HostileDataIsConfined)
{
    const std::string bytecode = Eval("string.dump(function() saved = {} end)").ToString().str();
    const std::string texts[] = {"os.exit(1)",
                                 "saved = {('x'):rep(10)}",
                                 "saved = {} while true do end",
                                 "saved = {} local s = 'x' while true do s = s .. s end",
                                 "saved = {} for _ = 1, 60 do saved = {saved, saved} end",
                                 "saved = {} for _ = 1, 500 do saved = {saved} end",
                                 "saved = function() end",
                                 "saved = {",
                                 bytecode};
    for (const std::string& text : texts)
    {
        EXPECT_TRUE(lua.LoadData(text, "saved").IsNil()) << text;
        EXPECT_THAT(TakeLog(), HasSubstr("Couldn't read the saved data")) << text;
    }
    EXPECT_EQ(Eval("('x'):rep(2)").ToString(), "xx") << "the limits are lifted again";
}

// What would take the interpreter far longer to make than its size says is refused before any of it is made: texts that
// it hashes alike, each of which would search all those made before it, and code, which is never run.
TEST_F(SavedDataTest, DataThatWouldTakeLongToMakeIsRefusedUnmade)
{
    const struct
    {
        std::string text;
        const char* reason;
    } cases[] = {
        {"saved = " + Testing::TextsHashedAlike(150'000), "150000 of its 150000 texts are ones that Lua hashes alike"},
        {Testing::EndlessComparisons(), "it is not saved data: 'local' at line 1"}};
    for (const auto& [text, reason] : cases)
    {
        EXPECT_TRUE(lua.LoadData(text, "saved").IsNil()) << reason;
        EXPECT_THAT(TakeLog(), HasSubstr(reason));
    }
    EXPECT_EQ(TakeError(), "") << "the data's fault is not a script's";
}

// Code is refused before any of it runs, and data that Lua would hash into one chain before it is built, whatever the
// bound: these would take minutes, or hours.
TEST_F(SavedDataTest, SlowDataIsRefusedForWhatItIs)
{
    const struct
    {
        std::string text;
        const char* reason;
    } cases[] = {
        {Testing::RehashingNumberKeys(20) + "saved = {}", "it is not saved data"},
        {Testing::EndlessComparisonsOfDoubledString() + " saved = {}", "it is not saved data"},
        {"saved = " + Testing::RehashingNumberKeysAsData(19), "Lua hashes alike"},
        {"saved = {list = " + Testing::KeysCollidingAtConstructorSize(1024) + "}", "Lua hashes alike"},
        {"saved = {list = " + Testing::KeysCollidingAtConstructorSize(1025) + "}", "Lua hashes alike"},
        {"saved = " + Testing::TextsHashedAlike(80'000), "Lua hashes alike"},
        {"saved = {x = 1, more = " + Testing::KeysHashedAlike(20'000) + "}", "Lua hashes alike"},
    };
    for (const auto& [text, reason] : cases)
    {
        EXPECT_TRUE(lua.LoadData(text, "saved").IsNil()) << text.substr(0, 80);
        EXPECT_THAT(TakeLog(), HasSubstr(reason)) << text.substr(0, 80);
    }
    EXPECT_EQ(TakeError(), "");
}

// Each read of a file is checked by saving what it holds. Keys that differ only in bytes that Lua's hash skips once
// they stand in their lines of the file are saved, and so checked, in time in step with them, far inside the bound.
TEST_F(SavedDataTest, KeysWhoseLinesLuaWouldHashAlikeAreCheckedInTime)
{
    const LuaVar saved = lua.LoadData("saved = " + Testing::KeysOfLinesHashedAlike(115'000), "saved");
    lua.SetSavedDataReadBound(LuaState::kSavedDataReadBoundMs);
    const LuaState::SavedDataRead reading(&lua);
    std::string problem;
    EXPECT_EQ(lua.ComposeCheckedText(saved, "saved", problem).ToStringView().size(), 115'000u * 35 + 12) << problem;
}

// The clock stays as a backstop. A file that it refuses stays refused for the rest of the start, however quickly it
// would read the next time.
TEST_F(SavedDataTest, AFileThatIsReadTooLateStaysRefused)
{
    Eval("{coins = 5}").Serialize("saved", path, true);
    lua.SetSavedDataReadBound(0);
    EXPECT_TRUE(lua.LoadDataFile(path, "saved").IsNil());
    EXPECT_THAT(TakeLog(), HasSubstr("saved.dat': it takes too long to read"));

    lua.SetSavedDataReadBound(Testing::kUnhurriedReadBoundMs);
    EXPECT_TRUE(lua.LoadDataFile(path, "saved").IsNil());
    EXPECT_EQ(TakeLog(), "") << "it is not read again";
    lua.ForgetRefusedSavedFiles();
    EXPECT_EQ(lua.LoadDataFile(path, "saved").Get("coins", 0), 5) << "at the next start";
}

// The bound counts the processor time that the read spends. A stopped process, or one that waits for the processor or
// the disk, spends none: pauses longer than the bound leave the read in time.
TEST_F(SavedDataTest, PausesDoNotMakeAReadLate)
{
    constexpr std::int64_t boundMs = 200;
    constexpr auto pause = std::chrono::milliseconds(boundMs + 100);
    Eval("{coins = 5}").Serialize("saved", path, true);
    lua.SetSavedDataReadBound(boundMs);
    {
        const LuaState::SavedDataRead reading(&lua);
        for (int round = 0; round < 3; ++round)
        {
            std::this_thread::sleep_for(pause);
            const LuaVar saved = lua.LoadDataFile(path, "saved");
            EXPECT_EQ(saved.Get("coins", 0), 5) << "after pause " << round + 1;
            std::string problem;
            EXPECT_TRUE(lua.ComposeCheckedText(saved, "saved", problem).IsString()) << problem;
        }
        EXPECT_FALSE(reading.IsLate());
    }
    EXPECT_EQ(TakeLog(), "");
}

/// The forms in which a saved text may stand in its file: plain or scrambled, with a byte-order mark before it, and one
/// within the scrambled form, which an editor may have written before the text was scrambled.
std::vector<std::pair<std::string, std::string>> FileForms(const std::string& text)
{
    const std::string mark = "\xEF\xBB\xBF";
    const auto scrambled = [](std::string bytes) {
        ScrambleBuffer(bytes.data(), 0, std::ssize(bytes));
        return bytes;
    };
    return {{"plain", text},
            {"plain after a byte-order mark", mark + text},
            {"scrambled", scrambled(text)},
            {"scrambled after a byte-order mark", mark + scrambled(text)},
            {"scrambled with a byte-order mark", scrambled(mark + text)}};
}

TEST_F(SavedDataTest, EveryFormOfAFileIsRead)
{
    for (const auto& [form, bytes] : FileForms("saved = {coins = 5}"))
    {
        folder.Write("saved.dat", bytes);
        lua.ForgetRefusedSavedFiles();
        EXPECT_EQ(lua.LoadDataFile(path, "saved").Get("coins", 0), 5) << form;
    }
    EXPECT_EQ(TakeLog(), "");
}

// A file in any of the forms is refused for what its text holds, in the same words, whether the text begins as saved
// data does or not.
TEST_F(SavedDataTest, AScrambledFileIsRefusedForWhatItsTextHolds)
{
    const std::string nested = "saved = " + std::string(150, '{') + std::string(150, '}');
    const std::string bytecode(Eval("string.dump(function() return 1 end)").ToStringView());
    const struct
    {
        std::string text;
        const char* reason;
    } cases[] = {
        {"saved = {_name = os.exit()}", "it is not saved data: 'os' at line 1"},
        {nested, "it is too large or nested too deeply"},
        {"saved = {\n\tcoins = 5,\n\tdone = f(),\n}", "it is not saved data: 'f' at line 3"},
        // The serializer writes most control bytes of a text as they are.
        {"saved = {\r\n\tname = \"\1\27\",\r\n\tdone = f(),\r\n}", "it is not saved data: 'f' at line 3"},
        {"playerManager = {coins = 5}", "it is not saved data: it sets 'playerManager', not 'saved'"},
        // Texts that do not begin by assigning a name.
        {"print('hi')\nsaved = {coins = 5}", "it is not saved data: '(' at line 1"},
        {"local saved = {coins = 5}", "it is not saved data: 'local' at line 1"},
        {"while true do end", "it is not saved data: 'while' at line 1"},
        {"for i = 1, 3 do end", "it is not saved data: 'for' at line 1"},
        {"repeat until true", "it is not saved data: 'repeat' at line 1"},
        {"return {coins = 5}", "it is not saved data: 'return' at line 1"},
        {bytecode, "it is not saved data: '\\27' at line 1"},
        {"   \n\t  \r\n", "it is not saved data: its end comes too early at line 3"},
    };
    for (const auto& [text, reason] : cases)
    {
        for (const auto& [form, bytes] : FileForms(text))
        {
            folder.Write("saved.dat", bytes);
            lua.ForgetRefusedSavedFiles();
            EXPECT_TRUE(lua.LoadDataFile(path, "saved").IsNil());
            EXPECT_THAT(TakeLog(), HasSubstr(std::string("saved.dat': ") + reason))
                << form << ": " << testing::PrintToString(text.substr(0, 40));
        }
    }
}

// The data makes enough tables to start a collection, which finds a script's proxy whose finalizer fails.
TEST_F(SavedDataTest, AScriptsFailingFinalizerLeavesTheDataWhole)
{
    Run("collectgarbage() collectgarbage('setstepmul', 1000000)\n"
        "getmetatable(newproxy(true)).__gc = function() error('cannot let go') end");
    std::string text = "saved = {";
    for (int i = 1; i <= 300'000; ++i)
    {
        text += "{" + std::to_string(i) + "},";
    }

    EXPECT_EQ(lua.LoadData(text + "}", "saved").Length(), 300000);
    EXPECT_THAT(TakeLog(), testing::Not(HasSubstr("Couldn't read the saved data")));

    EXPECT_EQ(TakeError(), "");
    lua.CollectGarbage();
    EXPECT_THAT(TakeError(), HasSubstr("cannot let go")) << "once the data has been read";
}

class GameSettingsTest : public ScriptTest
{
protected:
    /// The settings as a new run of the game finds them.
    GameSettings& Start()
    {
        lua.ForgetRefusedSavedFiles();
        Run("QV.registry = nil");
        settings.emplace(&lua, folder.Path()).Load();
        return *settings;
    }

    void ShutDown()
    {
        settings->SetShutdownCorrect(true);
        settings->Save();
    }

    /// What the file holds, read whether or not the start has refused it.
    LuaVar Saved() { return lua.LoadData(ReadPlainFile(folder.Path("registry.lua")).value_or(""), "QV.registry"); }

    const Testing::TempFolder folder;
    std::optional<GameSettings> settings;
};

TEST_F(GameSettingsTest, SettingsSurviveANormalShutdown)
{
    EXPECT_TRUE(Start().GetUseHints());
    EXPECT_TRUE(Saved()["shutdowncorrect"].Equals(false));
    settings->SetMusicVolume(0.25f);
    settings->GetTable()["showpromos"] = false;
    ShutDown();

    EXPECT_TRUE(Saved()["volatile"].IsNil());
    EXPECT_TRUE(Start().GetFullscreen());
    EXPECT_EQ(settings->GetMusicVolume(), 0.25f);
    EXPECT_TRUE(settings->GetTable()["showpromos"].ToBool());
}

TEST_F(GameSettingsTest, AfterACrashTheGameStartsInAWindow)
{
    Start();
    EXPECT_FALSE(Start().GetFullscreen());
    EXPECT_TRUE(Saved()["fullscreen"].ToBool());

    settings->OnMessage(Message::WithValue(MessageId::FullScreenChanged, false));
    EXPECT_TRUE(Saved()["fullscreen"].Equals(false));
}

// A kill during a save of the settings leaves its temporary file, which the next start clears, although it follows an
// unclean end, and so saves nothing.
TEST_F(GameSettingsTest, AStartClearsWhatAKilledSaveLeft)
{
    Start();
    folder.Write("registry.lua.tmp", "QV.registry = {half");
    Start();
    EXPECT_FALSE(folder.Exists("registry.lua.tmp"));
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(GameSettingsTest, OtherWritersEntriesAreKept)
{
    Start();
    folder.Write("registry.lua", "QV.registry = {uniqueDeviceId = 'ABC', extra = {1}}");
    ShutDown();

    EXPECT_EQ(Saved().Get("uniqueDeviceId", ""), "ABC");
    EXPECT_EQ(Start().GetTable()["extra"][1].ToInt(), 1);
    EXPECT_EQ(GetUniqueDeviceId(), "ABC");
}

TEST_F(GameSettingsTest, ADamagedFileLeavesTheDefaults)
{
    // Saved, each quote takes two bytes: the sixth could be read, but never saved again.
    const std::string unsavable = "QV.registry = {x = [[" + std::string(9 << 20, '"') + "]]}";
    // As large as a file may be, in the form that the game writes: it could be saved again as it is, but it leaves no
    // room for the next save, which is longer.
    std::string atTheLimit = "QV.registry = {\n\t[\"x\"] = \"\",\n}\n";
    atTheLimit.insert(atTheLimit.size() - 5, LuaState::kMaxSavedDataBytes - std::ssize(atTheLimit), 'a');
    for (const std::string& content :
         {std::string(), std::string("QV.registry = 7"), std::string("QV = nil"), std::string("os.exit(1)"),
          std::string("\x01\x02 junk"), unsavable, atTheLimit, std::string("QV.registry = {volatile = 3}")})
    {
        folder.Write("registry.lua", content);
        EXPECT_EQ(Start().GetSoundVolume(), 1) << content.substr(0, 40);
        Run("QV.registry = 'spoiled'");
        ShutDown();
        EXPECT_TRUE(Saved()["shutdowncorrect"].ToBool()) << content.substr(0, 40);
    }
    // What could not be read, or not saved again, is kept, each in a file of its own; the last one could be used.
    EXPECT_EQ(folder.Read("registry_damaged_5.lua"), "\x01\x02 junk");
    EXPECT_TRUE(folder.Read("registry_damaged_6.lua") == unsavable);
    EXPECT_TRUE(folder.Read("registry_damaged_7.lua") == atTheLimit);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("registry_damaged_8.lua")));
}

// A later read of the start may refuse a file that the first one took, here because it has changed on the disk in
// between. From then on nothing of the file is used or saved, and it is not read again; what the start has changed
// itself is saved, and the next start has it.
TEST_F(GameSettingsTest, AFileRefusedByALaterReadIsNotReadAgainAndNothingOfItIsSaved)
{
    folder.Write("registry.lua",
                 "QV.registry = {musicvolume = 0.5, usehints = false, uniqueDeviceId = 'ABC', extra = {1}}");
    EXPECT_EQ(Start().GetMusicVolume(), 0.5f);
    settings->SetSoundVolume(0.25f);
    const std::string damaged = "\x01\x02 junk";
    folder.Write("registry.lua", damaged);
    TakeLog();

    settings->Save();
    EXPECT_EQ(folder.Read("registry_damaged_1.lua"), damaged);
    folder.Write("registry.lua", damaged);
    ShutDown();

    EXPECT_FALSE(folder.Exists("registry_damaged_2.lua"));
    const std::string log = TakeLog();
    EXPECT_EQ(std::ranges::count(log, '\n'), 2) << log;
    EXPECT_EQ(settings->GetMusicVolume(), 1);
    EXPECT_TRUE(settings->GetUseHints());
    EXPECT_TRUE(settings->GetTable()["extra"].IsNil());
    EXPECT_EQ(GetUniqueDeviceId(), "");
    const LuaVar saved = Saved();
    EXPECT_EQ(saved.Get("soundvolume", 0.0), 0.25);
    EXPECT_EQ(saved.Get("musicvolume", 0.0), 1);
    EXPECT_TRUE(saved["usehints"].ToBool());
    EXPECT_TRUE(saved["extra"].IsNil() && saved["uniqueDeviceId"].IsNil());
    EXPECT_TRUE(saved["shutdowncorrect"].ToBool());

    EXPECT_EQ(Start().GetSoundVolume(), 0.25f);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(GameSettingsTest, AFileOfTextsHashedAlikeLeavesTheDefaults)
{
    const std::string slow = "QV.registry = {musicvolume = 0.5, texts = " + Testing::TextsHashedAlike(150'000) + "}";
    folder.Write("registry.lua", slow);
    EXPECT_EQ(Start().GetMusicVolume(), 1);

    EXPECT_TRUE(folder.Read("registry_damaged_1.lua") == slow);
    ShutDown();
    EXPECT_TRUE(Saved()["shutdowncorrect"].ToBool());
    const std::string log = TakeLog();
    EXPECT_EQ(std::ranges::count(log, '\n'), 2) << log;
    EXPECT_THAT(log, HasSubstr("registry.lua': 150000 of its 150002 texts are ones that Lua hashes alike"));
}

// The settings put their own entries into the file beside its others, and the player manager a device id where it
// holds none. A file that could not be saved with them, here because its texts fill the chain of one of their keys, is
// refused at the start, by the first read, and every save after it succeeds.
TEST_F(GameSettingsTest, AFileThatCouldNotBeSavedWithTheSettingsIsRefusedAtTheStart)
{
    for (const char* key : {"fullscreen", "uniqueDeviceId"})
    {
        SCOPED_TRACE(key);
        const std::string crowded = "QV.registry = {musicvolume = 0.5, texts = " +
                                    Testing::TextsHashedLike(key, SavedDataText::kMostAlikeInOneChain) + "}";
        std::filesystem::remove(folder.Path("registry_damaged_1.lua"));
        folder.Write("registry.lua", crowded);
        EXPECT_EQ(Start().GetMusicVolume(), 1);
        EXPECT_TRUE(folder.Read("registry_damaged_1.lua") == crowded);

        settings->SetSoundVolume(0.25f);
        ShutDown();
        const std::string log = TakeLog();
        EXPECT_EQ(std::ranges::count(log, '\n'), 2) << log;
        EXPECT_THAT(log, HasSubstr("registry.lua' is damaged: it cannot be kept: it could not be read again"));
        EXPECT_EQ(Start().GetSoundVolume(), 0.25f);
        ShutDown();
        EXPECT_EQ(TakeLog(), "");
    }
}

} // namespace
} // namespace QV
