#include "tests/engine/script/support/ScriptTest.h"

#include "engine/core/Services.h"

#include <iostream>

namespace QV
{

ScriptTest::Surroundings::~Surroundings()
{
    GetServices() = {};
    if (testing::Test::HasFailure() && !log.Text().empty())
        std::cerr << "The log of the failed test:\n" << log.Text();
}

ScriptTest::ScriptTest()
{
    GetServices().luaState = &lua;
    GetServices().objectFactory = &factory;
    RunDataFile("engine/core.lua");
}

ScriptTest::~ScriptTest()
{
    EXPECT_EQ(TakeError(), "") << "a script failed";
    GetServices().objectFactory = nullptr;
}

LuaVar ScriptTest::RunDataFile(LuaText name)
{
    const std::string path = MORSELLA_SOURCE_DIR "/data/" + std::string(name);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    // By its path on disk, whatever script source a derived fixture has set.
    return lua.GetGlobals()["dofile"](path);
}

std::string ScriptTest::TakeError()
{
    const bool failed = std::exchange(forgivenErrors, lua.GetErrorCount()) != lua.GetErrorCount();
    return failed ? lua.GetLastError() : "";
}

std::string ScriptTest::TakeLog()
{
    const std::string text = surroundings.log.Text();
    surroundings.log.Clear();
    return text;
}

void PrintTo(const LuaVar& value, std::ostream* stream)
{
    *stream << value.ToDebugString();
}

} // namespace QV
