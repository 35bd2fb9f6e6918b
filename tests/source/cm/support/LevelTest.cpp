#include "tests/source/cm/support/LevelTest.h"

#include "engine/core/Services.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/script/LuaState.h"
#include "source/cm/CmClasses.h"
#include "source/cm/level/LevelScript.h"
#include "source/cm/progress/EpisodesConfig.h"

using namespace QV;

namespace
{

constexpr const char* LevelFile = "script/levels/test.lua";

constexpr const char* BaseScript = R"(
    scenes.start = {class = "Scene"}
    episodeLevels = {{room = "room1", shifts = {{{"test.lua"}}}}}
)";

constexpr const char* DefaultLevelFields = R"(
    class = "FixtureLevel",
    resourceSection = "test",
    grid = {class = "Grid", gridWidth = 32, gridHeight = 24, cellWidth = 64, cellHeight = 64},
)";

/// The driver makes the application, and has no way to hand it its test.
LevelTest* runningTest = nullptr;

} // namespace

class LevelTest::App : public Application
{
public:
    using Application::Application;

    ~App() override { ReleaseCurrentLevel(); }

protected:
    void RegisterFactories(ObjectFactory& factory) override
    {
        Application::RegisterFactories(factory);
        RegisterCmClasses(factory);
        // A game makes its own profile class creatable, for the players file; here the plain one stands in for it.
        factory.Register<Player>("Player");
        factory.Register<FixtureLevel>("FixtureLevel");
        runningTest->RegisterClasses(factory);
    }

    void CreatePlayerManager(const LuaVar& entry) override
    {
        episodesConfig = std::make_shared<EpisodesConfig>();
        episodesConfig->Setup(GetLuaGlobals());
        Application::CreatePlayerManager(entry);

        if (GetCurrentPlayer())
            return;
        const std::shared_ptr<Player> player = runningTest->CreatePlayer();
        player->SetCurrentLevel(1, 1, 1);
        GetServices().playerManager->AddPlayer(player);
    }
};

LevelTest::LevelTest() : game({.content = content.Path()}), script(BaseScript)
{
    runningTest = this;
    AddImage("box", {100, 100});
}

LevelTest::~LevelTest()
{
    game.Stop();
    runningTest = nullptr;
}

void LevelTest::AddImage(const std::string& id, PointI size, const std::string& fields, const Color& color)
{
    AddImage(id, Testing::Picture(size.x, size.y, color), fields);
}

void LevelTest::AddImage(const std::string& id, const Testing::Picture& picture, const std::string& fields)
{
    const std::size_t colon = id.find(':');
    const std::string name = id.substr(0, colon);
    const std::string section = colon == std::string::npos ? Section : id.substr(colon + 1);
    const std::string file = "images/" + section + "/" + name + ".png";
    picture.WritePng(content.Path(file));
    AddResource("{class = 'Image', id = '" + name + "', sections = '" + section + "', file = '" + file + "', " +
                fields + "}");
}

void LevelTest::AddResource(const std::string& entry)
{
    resources += entry + ",\n";
}

void LevelTest::AddScript(const std::string& code)
{
    script += code + "\n";
}

void LevelTest::Start()
{
    content.Write("test_resources.lua", "resourceList = {\n" + resources + "}");
    content.Write("script/Test.lua", script);
    game.Start<App>();
    if (!game.RunUntil([] { return GetCurrentScene() && GetCurrentScene()->GetState() == Scene::State::Active; }, 1000))
        throw std::runtime_error("The first scene did not open: " + game.Log().Text());
}

Level& LevelTest::LoadLevel(const std::string& fields)
{
    content.Write(LevelFile, std::string("levelDesc = {") + DefaultLevelFields + fields + "\n}");
    if (Level* level = LoadLevelFiles(LevelFile))
        return *level;
    throw std::runtime_error("The level did not load: " + game.Log().Errors());
}

Level* LevelTest::LoadLevelFiles(const std::string& levelFile, const std::string& animationsFile)
{
    if (!game.IsRunning())
        Start();

    ReleaseCurrentLevel();
    LoadLevelScript(levelFile, animationsFile);
    const auto level = GetServices().objectFactory->CreateObjectFromDescription<Level>(GetLuaGlobal("levelDesc"));
    if (level)
        GetCurrentScene()->AddComponent(level, false);
    return level.Get();
}

void LevelTest::UnloadLevel()
{
    ReleaseCurrentLevel();
    game.Step();
}
