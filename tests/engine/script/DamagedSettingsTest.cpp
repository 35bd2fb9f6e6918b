#include "engine/core/Scrambler.h"
#include "engine/script/GameSettings.h"
#include "engine/script/LuaChunk.h"
#include "tests/engine/core/support/TempFolder.h"
#include "tests/engine/platform/support/Damage.h"
#include "tests/engine/script/support/ScriptTest.h"

namespace QV
{
namespace
{

using DamagedSettingsTest = ScriptTest;

std::string Scramble(std::string bytes)
{
    ScrambleBuffer(bytes.data(), 0, std::ssize(bytes));
    return bytes;
}

TEST_F(DamagedSettingsTest, TheNextSaveMakesTheFileWholeAgain)
{
    const Testing::TempFolder folder;
    Run("QV.registry = {uniqueDeviceId = 'ABC', extra = {1}}");
    GameSettings(&lua, folder.Path()).Save();
    const std::string sample = Scramble(folder.Read("registry.lua"));

    Testing::ReadDamagedCopies({sample}, Testing::FileKind::LuaData, [&](const std::string& text) {
        const std::string path = folder.Write("registry.lua", Scramble(text));
        lua.ForgetRefusedSavedFiles();
        Run("QV.registry = nil");
        GameSettings settings(&lua, folder.Path());
        settings.Load();
        const bool wasRead = TakeLog().empty();

        settings.SetMusicVolume(0.25f);
        settings.Save();
        EXPECT_EQ(lua.LoadData(ReadPlainFile(path).value_or(""), "QV.registry").Get("musicvolume", 0.0), 0.25) << text;
        EXPECT_EQ(TakeError(), "");
        TakeLog();
        return wasRead;
    });
}

} // namespace
} // namespace QV
