#include "tests/play/driver/TestContent.h"

#include <filesystem>

namespace QV::Testing
{

TestContent::TestContent()
{
    std::filesystem::create_directory_symlink(MORSELLA_SOURCE_DIR "/data/engine", Path("engine"));
    Write("branding/branding.lua", "");
    Write("script/Application.lua", R"(return {
        {name = "Application", gameId = "Test Game"},
        {name = "CheckInstance"},
        {name = "Log", priority = "info", output = "file"},
        {name = "Random"},
        {name = "ArchiveManager"},
        {name = "SettingsManager"},
        {name = "GameTree"},
        {name = "AnimTree"},
        {name = "Lua", files = {{file = "script/Test.lua"}}},
        {name = "GameWindow", width = 1024, height = 768, unitWidth = 0, unitHeight = 1536},
        {name = "Renderer"},
        {name = "SoundManager"},
        {name = "ParticleManager"},
        {name = "ResourceManager", compiledFile = "resources.lua", localizedCompiledFile = "test_resources.lua"},
        {name = "RunScripts"},
        {name = "InputHandler"},
        {name = "SceneManager"},
        {name = "PlayerManager"},
        {name = "TaskManager"},
        {name = "activateScene", scene = "start"},
    })");
    Write("script/Test.lua", "scenes.start = {class = 'Scene'}");
    Write("font.lua", "return '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'");
    Write("resources.lua", R"(resourceList = {
        {class = "Font", id = "main_font", sections = "fonts", file = "font.lua", sizes = "64"},
        {class = "Font", id = "main_stroke_font", sections = "fonts", file = "font.lua", sizes = "64", outline = 4},
    })");
}

} // namespace QV::Testing
