#include "tests/engine/script/support/ScriptTest.h"

#include "engine/core/Scrambler.h"
#include "engine/script/LuaStack.h"
#include "engine/script/LuaTraceback.h"
#include "engine/script/iScriptSource.h"
#include "tests/engine/core/support/TempFolder.h"

#include <algorithm>
#include <functional>

namespace QV
{
namespace
{

using testing::HasSubstr;

std::string Scrambled(std::string text)
{
    ScrambleBuffer(text.data(), 0, text.size());
    return text;
}

class LuaStateTest : public ScriptTest, public iScriptSource
{
protected:
    LuaStateTest() { lua.SetScriptSource(this); }

    std::optional<std::string> ReadScript(const utf8string& name) override
    {
        return files.contains(name) ? std::optional(files[name]) : std::nullopt;
    }

    bool IsPackedScript(const utf8string& name) override { return name == "packed.lua"; }

    std::map<utf8string, std::string> files;
};

TEST_F(LuaStateTest, AFileGivesItsFirstResultInAnyEncoding)
{
    const std::string code = "return 1, 2, 3";
    const std::string bytecode = Eval("string.dump(function() return 1 end)").ToString().str();
    for (const std::string& content : {code, "\xEF\xBB\xBF" + code, Scrambled(code), bytecode})
    {
        files["a.lua"] = content;
        EXPECT_TRUE(lua.IsLoadableFile("a.lua"));
        EXPECT_EQ(lua.RunFile("a.lua").ToInt(), 1);
    }

    EXPECT_TRUE(lua.RunFile("missing.lua").IsNil());
    EXPECT_FALSE(lua.IsLoadableFile("missing.lua"));
    EXPECT_TRUE(lua.IsLoadableFile("packed.lua"));
}

TEST_F(LuaStateTest, ErrorsAreLoggedWithFileAndLine)
{
    files["script/syntax.lua"] = "x = 1\nx = = 2";
    files["script/run.lua"] = "local function fail()\n  error('spilled')\nend\nfail()\nreturn 1";

    EXPECT_TRUE(lua.RunFile("script/syntax.lua").IsNil());
    EXPECT_THAT(TakeLog(), HasSubstr("script/syntax.lua:2: unexpected symbol"));
    EXPECT_FALSE(lua.IsLoadableFile("script/syntax.lua"));

    EXPECT_TRUE(lua.RunFile("script/run.lua").IsNil());
    EXPECT_THAT(TakeLog(), testing::AllOf(HasSubstr("script/run.lua:2: spilled"), HasSubstr("run.lua:4: in main")));

    Run("debug = nil error('no traceback')");
    EXPECT_THAT(TakeError(), HasSubstr("no traceback"));
}

// The collector runs when native code makes a Lua value, outside any script call; a finalizer's error there would end
// the process. The script finishes a cycle, stops the collector and lets its proxy go, and the first step after the
// restart collects the proxy.
TEST_F(LuaStateTest, AFailingFinalizerIsReportedWhereverNativeCodeStartsTheCollector)
{
    int finalized = 0;
    SetGlobal("noteFinalized", [&finalized] { ++finalized; });
    files["script/proxy.lua"] = "collectgarbage()\ncollectgarbage('stop')\ncollectgarbage('setstepmul', 1000000)\n"
                                "getmetatable(newproxy(true)).__gc = function()\n"
                                "  noteFinalized()\n  error('cannot let go')\nend";
    std::string code = "return 1";
    const std::pair<const char*, std::function<bool()>> operations[] = {
        {"tables", // more than the state keeps made ahead, so that some are made here
         [this] {
             bool allTables = true;
             for (int count = 0; count < 200; ++count)
                 allTables = lua.NewTable().IsTable() && allTables;
             return allTables;
         }},
        {"a string", [this] { return LuaVar(&lua, "text").ToString() == "text"; }},
        {"a field", [this] { return lua.GetGlobals().GetField("neverReadBefore").IsNil(); }},
        {"a function", [this] { return LuaVar(&lua, [] { return 2; })().ToInt() == 2; }},
        {"compiling", [&] { return lua.IsValidBuffer(code, false); }},
    };
    for (const auto& [name, operation] : operations)
    {
        finalized = 0;
        lua.RunFile("script/proxy.lua");
        lua_gc(lua.GetRawState(), LUA_GCRESTART, 0);

        EXPECT_TRUE(operation()) << name;
        EXPECT_EQ(finalized, 1) << name;
        EXPECT_THAT(TakeError(), HasSubstr("script/proxy.lua:6: cannot let go")) << name;
    }
}

int HeapKilobytes(const LuaState& lua)
{
    return lua_gc(lua.GetRawState(), LUA_GCCOUNT, 0);
}

// While a finalizer runs the collector waits for twice the heap, and a failing finalizer leaves it waiting. Each round
// is what a script run once a frame might do.
TEST_F(LuaStateTest, FailingFinalizersLetTheCollectorKeepThePaceOfFinalizersThatSucceed)
{
    files["script/garbage.lua"] = "function makeGarbage(fails)\n"
                                  "  local finalize = function() if fails then error('gone') end end\n"
                                  "  getmetatable(newproxy(true)).__gc = finalize\n"
                                  "  local garbage = {}\n"
                                  "  for i = 1, 2000 do garbage[i] = {i} end\n"
                                  "end";
    lua.RunFile("script/garbage.lua");
    const LuaVar makeGarbage = lua.GetGlobals().GetField("makeGarbage");
    const auto peakHeap = [&](bool fails) {
        int peak = 0;
        for (int round = 0; round < 300; ++round)
        {
            makeGarbage(fails);
            peak = std::max(peak, HeapKilobytes(lua));
        }
        return peak;
    };

    const int succeeding = peakHeap(false);
    EXPECT_EQ(TakeError(), "");
    const int failing = peakHeap(true);
    EXPECT_THAT(TakeError(), HasSubstr("script/garbage.lua:2: gone"));
    EXPECT_LT(failing, 2 * succeeding) << "the heap with finalizers that succeed peaks at " << succeeding << " KiB";
}

// The collection between two scenes runs the finalizers of what the old scene let go.
TEST_F(LuaStateTest, AFinalizerThatFailsInAFullCollectionIsLoggedWithFileAndLine)
{
    const std::pair<std::string, std::string> cases[] = {
        {"error('cannot let go')", "script/gc.lua:2: cannot let go"},
        {"error({})", "(the error is a table value)"},
    };
    for (const auto& [raise, message] : cases)
    {
        files["script/gc.lua"] = "getmetatable(newproxy(true)).__gc = function()\n  " + raise + "\nend";
        lua.RunFile("script/gc.lua");
        lua.CollectGarbage();
        EXPECT_THAT(TakeError(),
                    testing::AllOf(testing::StartsWith(message), HasSubstr("script/gc.lua:2: in function")))
            << raise;
    }
}

// Native code collects on its own, and reads saved data (also what it is about to save) with the collector at rest.
TEST_F(LuaStateTest, ACollectorThatAScriptStoppedStaysStoppedWhateverNativeCodeDoes)
{
    files["script/gc.lua"] = "getmetatable(newproxy(true)).__gc = function() error('cannot let go') end";
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a full collection", [this] { lua.CollectGarbage(); }},
        {"a full collection that meets a failing finalizer",
         [this] {
             lua.RunFile("script/gc.lua");
             lua.CollectGarbage();
             EXPECT_THAT(TakeError(), HasSubstr("cannot let go"));
         }},
        {"reading saved data", [this] { EXPECT_TRUE(lua.LoadData("saved = {1, 2}", "saved").IsTable()); }},
        {"saving data, which is read again first",
         [this] {
             const Testing::TempFolder folder;
             EXPECT_TRUE(Eval("{1, 2}").Serialize("saved", folder.Path("saved.dat"), true).IsString());
         }},
        {"a script error", [this] {
             Run("error('spilled')");
             TakeError();
         }}};
    const auto growth = [this] {
        const int before = HeapKilobytes(lua);
        Run("for i = 1, 100000 do local garbage = {} end");
        return HeapKilobytes(lua) - before;
    };

    for (const auto& [name, step] : steps)
    {
        Run("collectgarbage('stop')");
        step();
        EXPECT_GT(growth(), 2000) << "nothing is collected after " << name;
    }
    Run("collectgarbage('restart')");
    EXPECT_LT(growth(), 2000) << "the collector runs again";
}

// Scripts have the standard function, which also notes a stop.
TEST_F(LuaStateTest, CollectGarbageAnswersAndFailsAsTheStandardOne)
{
    EXPECT_TRUE(Eval("collectgarbage() == 0 and collectgarbage(nil) == 0 and collectgarbage('step', 100000) == true "
                     "and collectgarbage('setpause', 150) == 200 and collectgarbage('setpause', 200) == 150 "
                     "and collectgarbage('setstepmul', 300) == 200 and collectgarbage('setstepmul', 200) == 300 "
                     "and select('#', collectgarbage('count')) == 1 and collectgarbage('count') > 0")
                    .ToBool());

    const std::pair<const char*, const char*> mistakes[] = {
        {"collectgarbage('all')", "Run From String:1: bad argument #1 to 'collectgarbage' (invalid option 'all')"},
        {"collectgarbage({})", "Run From String:1: bad argument #1 to 'collectgarbage' (string expected, got table)"},
        {"collectgarbage('step', 'x')",
         "Run From String:1: bad argument #2 to 'collectgarbage' (number expected, got string)"},
    };
    for (const auto& [code, message] : mistakes)
    {
        Run(code);
        EXPECT_THAT(TakeError(), testing::StartsWith(message)) << code;
    }
}

TEST_F(LuaStateTest, OnlyASuccessfulRetryChangesTheBuffer)
{
    std::string buffer = Scrambled("return 'secret'");
    EXPECT_FALSE(lua.IsValidBuffer(buffer, false));
    EXPECT_EQ(lua.RunString(buffer).ToString(), "secret");
    EXPECT_EQ(buffer, "return 'secret'");

    buffer = "this is not Lua";
    EXPECT_FALSE(lua.IsValidBuffer(buffer, true));
    EXPECT_TRUE(lua.RunString(buffer).IsNil());
    EXPECT_EQ(buffer, "this is not Lua");
    EXPECT_NE(TakeError(), "");
}

TEST_F(LuaStateTest, ReloadRunsEachScriptOnceByPriority)
{
    for (const std::string name : {"a", "b", "c", "once"})
        files[name] = "ran = ran .. '" + name + " '";
    files["b"] += " QV.loadfile('c')";
    files["script/Application.lua"] = "ran = ran .. 'app '";
    Run("ran = ''");
    lua.RunFile("a", 5);
    lua.RunFile("a", 0);
    lua.RunFile("c", 3);
    lua.RunFile("b", 1);
    lua.RunFile("once");
    lua.RunFile("Application.lua", 9);
    lua.RunString("ran = ran .. 'code '", 5);

    Run("ran = ''");
    lua.ReloadScripts();

    EXPECT_EQ(Eval("ran").ToString(), "b c a code app ");
}

TEST_F(LuaStateTest, TheStandardLoadersSkipAByteOrderMark)
{
    const Testing::TempFolder folder;
    SetGlobal("path", folder.Write("marked.lua", "\xEF\xBB\xBFreturn 1, 2"));
    EXPECT_TRUE(Eval("select(2, dofile(path)) == 2 and loadfile(path)() == 1"));
    EXPECT_TRUE(Eval(R"(loadstring('\239\187\191return 3')() == 3)"));
    EXPECT_TRUE(Eval("loadfile(path .. 'x') == nil and not pcall(dofile, path .. 'x') and loadstring('?') == nil"));
}

TEST_F(LuaStateTest, EngineFunctions)
{
    Run("print(1, nil, '%s')");
    EXPECT_EQ(TakeLog(), "1\tnil\t%s\n");

    EXPECT_EQ(Eval("QV.messageBox('hello')").ToInt(), 1);
    EXPECT_EQ(Eval("QV.messageBox{msg = 'sure?', style = 'yes_no'}").ToInt(), 3);
    EXPECT_THAT(Eval("(QV.traceback())").ToString().str(), testing::StartsWith("No items on the stack. (# = 0)"));

    const Testing::TempFolder folder;
    SetGlobal("folder", folder.Path());
    Run("QV.create_file_path(folder .. '/a/b/file.txt')");
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path("a/b")));
}

TEST(LuaTracebackTest, FileReferencesBecomeLinks)
{
    EXPECT_EQ(
        FormatTraceback("\tscript/a.lua:12: in function 'f'\n\n[string \"script/b.lua\"]:3: in main chunk\n"
                        "C:/x.lua:1: y\n[C]: ?",
                        "dir"),
        "\ndir\\script\\a.lua(12) : in function 'f'\ndir\\script\\b.lua(3) : in main chunk\nC:\\x.lua:1: y\n[C]: ?");
}

} // namespace
} // namespace QV
