#include "tests/engine/script/support/ScriptTest.h"

#include "engine/core/Services.h"

#include <cstdlib>
#include <fstream>

namespace QV
{

class ScriptTest::RecordingLog : public Log
{
public:
    RecordingLog() : Log(Info | ToScreen, "test", "test") {}

    std::string text;

protected:
    void Write(int, const std::string&, const std::string& message) override { text += message; }
};

ScriptTest::Surroundings::Surroundings() : log(std::make_unique<RecordingLog>())
{
    SetGlobalLog(log.get());
}

ScriptTest::Surroundings::~Surroundings()
{
    GetServices() = {};
    if (testing::Test::HasFailure() && !log->text.empty())
        DebugOutput("The log of the failed test:\n" + log->text);

    std::error_code ignored;
    if (!tempDir.empty())
        std::filesystem::remove_all(tempDir, ignored);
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
    return std::exchange(surroundings.log->text, {});
}

const std::filesystem::path& ScriptTest::GetTempDir()
{
    if (surroundings.tempDir.empty())
    {
        std::string name = std::filesystem::temp_directory_path() / "morsella-script-XXXXXX";
        if (!mkdtemp(name.data()))
            throw std::runtime_error("could not create " + name);
        surroundings.tempDir = name;
    }
    return surroundings.tempDir;
}

std::string ScriptTest::WriteTempFile(const std::string& name, std::string_view content)
{
    const std::filesystem::path path = GetTempDir() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

void PrintTo(const LuaVar& value, std::ostream* stream)
{
    *stream << value.ToDebugString();
}

} // namespace QV
