#include "engine/framework/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Rand.h"
#include "engine/core/Services.h"
#include "engine/core/SystemServices.h"
#include "engine/core/text/Format.h"
#include "engine/framework/FrameTasks.h"
#include "engine/framework/GameWindowGLFW.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/framework/TaskManagerTimed.h"
#include "engine/graphics/GraphicsClasses.h"
#include "engine/graphics/opengl/RendererOpenGLES2.h"
#include "engine/io/DataManager.h"
#include "engine/io/FileSystem.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/particles/ParticleManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/GameTree.h"
#include "engine/script/GameSettings.h"
#include "engine/script/LuaState.h"
#include "engine/sound/SoundClasses.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/input/InputHandler.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace QV
{

namespace
{

/// The application script's place in a reload. The data scripts follow it.
constexpr float SetupPriority = 9999;
/// Room for the window manager's borders and title bar, which X11 does not tell before a window exists.
constexpr PointI WindowFrameSize{8, 36};
constexpr int NoWindowExitCode = 2;

/// Makes the component the application's and enters it in the services.
template <class Holder, class Service, class Component>
void Install(Holder& holder, Service*& service, const Component& component)
{
    service = &*component;
    holder = component;
}

/// The tools that edit the content are built into a folder that says so.
bool IsEditorBuild()
{
    utf8string folder = GetExeDirectory();
    folder.Replace("\\", "/");
    const QVVector<utf8string> pieces = folder.Split("/");
    return pieces.size() >= 2 && (pieces[pieces.size() - 2].Contains("editor") || pieces.back().Contains("Editor"));
}

bool HasLowMemory(const LuaVar& entry)
{
    return GetTotalPhysicalMemory() < entry.Get<std::uint64_t>("lowMemoryBoundary", 0);
}

bool IsLoadable(LuaState& lua, const utf8string& file)
{
    return !file.empty() && lua.IsLoadableFile(file);
}

utf8string GetWindowTitle()
{
    const LuaVar globals = GetLuaGlobals();
    return globals.Get("GAME_TITLE", globals.GetField("texts").Get("GAME_TITLE", "Quorvel Application"));
}

} // namespace

bool Application::RunSetupScript()
{
    const LuaVar entries = lua->RunFile(scriptPath, SetupPriority);
    if (!entries.IsTable())
        return false;

    for (const auto& [key, entry] : entries)
    {
        ParseCommand(entry);
        if (running && window)
            window->PollEvents();
        if (!running)
            break;
    }
    startCursor.Release();
    return true;
}

void Application::ParseCommand(const LuaVar& entry)
{
    const struct
    {
        const char* name;
        void (Application::*start)(const LuaVar&);
        /// False when the entry stands before a component that it needs, or would pull one away from its users.
        bool possible = true;
    } components[] = {
        {"Application", &Application::StartApplication},
        {"CheckInstance", &Application::StartInstanceCheck},
        {"Log", &Application::StartLog},
        {"Random", &Application::StartRandom},
        {"ArchiveManager", &Application::StartArchives},
        {"SettingsManager", &Application::StartSettings},
        {"GameTree", &Application::StartGameTree},
        {"AnimTree", &Application::StartAnimTree},
        {"Lua", &Application::StartDataScripts},
        {"GameWindow", &Application::StartWindow, !window},
        {"Renderer", &Application::StartRenderer, window && !renderer},
        {"SoundManager", &Application::StartSound},
        {"ParticleManager", &Application::StartParticles, renderer != nullptr},
        {"ResourceManager", &Application::StartResources},
        {"RunScripts", &Application::StartAutoRunScripts, resourceManager != nullptr},
        {"InputHandler", &Application::StartInput, gameTree != nullptr},
        {"SceneManager", &Application::StartScenes, gameTree && animTree && dataManager},
        {"activateScene", &Application::StartFirstScene, sceneManager != nullptr},
        {"PlayerManager", &Application::CreatePlayerManager},
        {"TaskManager", &Application::CreateTaskManager},
    };

    const utf8string name = entry.Get("name", "");
    if (name == "Enterprise")
        lua->GetGlobals().SetField("doEnterprise", true);
    else if (name == "PlayTest")
        lua->GetGlobals().SetField("doPlaytest", true);

    for (const auto& component : components)
    {
        if (name != component.name)
            continue;
        if (component.possible)
            (this->*component.start)(entry);
        else
            QV_LOG_ERROR("%s: skipping \"%s\", which is out of order.", scriptPath.c_str(), component.name);
    }
}

void Application::StartApplication(const LuaVar& entry)
{
    gameName = entry.Get("gameId", "");
    if (IsEditorBuild())
        gameName += "Editor";
    if (const LuaVar version = entry.GetField("gameVersion"); version.IsString())
        lua->GetGlobals().SetField("gameVersion", version);
}

void Application::StartInstanceCheck(const LuaVar& /*entry*/)
{
    if (IsEditorBuild() || !CheckInstance())
        return;
    QV_LOG_INFO("Detected another instance. Switching active window to it and quitting myself. %s", gameName.c_str());
    Quit();
}

void Application::StartLog(const LuaVar& entry)
{
    const int flags = Log::ParseFlags(entry.Get("priority", ""), entry.Get("output", ""));
    log = std::make_unique<Log>(flags, entry.Get("name", ""), gameName);
    SetGlobalLog(log.get());
}

void Application::StartRandom(const LuaVar& entry)
{
    const LuaVar seed = entry.GetField("seed");
    CreateRandom(seed ? seed.GetField("value").ToInt64() : GetMonotonicMs());
}

void Application::StartArchives(const LuaVar& entry)
{
    LoadArchiveList(entry);

    const utf8string high = entry.Get("highConfiguration", "");
    const utf8string low = entry.Get("lowConfiguration", "");
    utf8string configuration = entry.Get("configuration", "");
    if (IsLoadable(*lua, high) && IsLoadable(*lua, low))
        configuration = HasLowMemory(entry) ? low : high;

    if (IsLoadable(*lua, configuration))
    {
        lua->RunFile(configuration);
        ParseArchiveInfo(GetLuaGlobal("archiveList"));
    }
    else
    {
        QV_LOG("DATA archiveManager");
    }
}

void Application::StartSettings(const LuaVar& entry)
{
    CreateGameSettings(entry);
    settings->Load();
    lua->GetEngineTable().SetField("settings", settings->GetTable());
}

void Application::CreateGameSettings(const LuaVar& /*entry*/)
{
    Install(settings, GetServices().settings, std::make_shared<GameSettings>(lua.get(), GetSavedDataDir()));
}

void Application::StartGameTree(const LuaVar& /*entry*/)
{
    Install(gameTree, GetServices().gameTree, MakeSmart<GameTree>(lua.get()));
}

void Application::StartAnimTree(const LuaVar& /*entry*/)
{
    Install(animTree, GetServices().animTree, objectFactory->CreateSharedObject<AnimTree>("AnimTree"));
    lua->GetEngineTable().SetField("animTree", animTree->GetLuaTable());
}

void Application::StartDataScripts(const LuaVar& entry)
{
    CreateDataManager(entry);
    if (ContainsFile("Personal.lua"))
        lua->RunFile("Personal.lua", SetupPriority + 1);
    if (ContainsFile("script/Text.lua"))
        lua->RunFile("script/Text.lua", SetupPriority + 2);

    float lastPriority = SetupPriority;
    for (const auto& [key, script] : entry.GetField("files"))
    {
        const float priority = script.Get("reloadable", true) ? ++lastPriority : LuaState::kNoReload;
        const utf8string file = script.Get("file", "");
        if (!script.GetField("optional") && !ContainsFile(file))
            QV_LOG_ERROR("%s lists '%s', which does not exist.", scriptPath.c_str(), file.c_str());
        lua->RunFile(file, script.Get("prio", priority));
    }
    AddListener(dataManager.get());
}

void Application::CreateDataManager(const LuaVar& /*entry*/)
{
    Install(dataManager, GetServices().dataManager, std::make_shared<DataManager>(objectFactory.get(), lua.get()));
}

void Application::StartWindow(const LuaVar& entry)
{
    const PointI size(entry.Get("width", 0), entry.Get("height", 0));
    const PointI unitSize(entry.Get("unitWidth", size.x), entry.Get("unitHeight", size.y));
    if (builtForWidth == 0 && builtForHeight == 0)
        SetBuiltFor(entry.Get("builtForWidth", unitSize.x), entry.Get("builtForHeight", unitSize.y));
    fullScreen = settings ? settings->GetFullscreen() : entry.Get("fullScreen", fullScreen);

    if (!glfwInit())
    {
        const char* reason = nullptr;
        glfwGetError(&reason);
        QV_LOG_ERROR("GameWindow: initialize failed.");
        return FailStartUp("Couldn't open the display: " + utf8string(reason));
    }

    const GameWindowSettings wanted{.title = GetWindowTitle(),
                                    .size = FitWindowSize(size, GetWorkArea().Size() - WindowFrameSize),
                                    .unitSize = unitSize,
                                    .builtForSize = {builtForWidth, builtForHeight},
                                    .fullScreen = fullScreen};
    const std::shared_ptr<GameWindowGLFW> created = CreateGameWindow(*this, wanted);
    if (!created)
        return FailStartUp({}, NoWindowExitCode);

    Install(window, GetServices().window, created);
    window->onClosed = [this] { Quit(); };
    window->SetAspectLimits(entry.Get("minAspectRatio", 4.0f / 3), entry.Get("maxAspectRatio", 16.0f / 9));
    startCursor.SetActive(true);

    LuaVar engine = lua->GetEngineTable();
    engine["getUnitWidth"] = [this] { return window->GetUnitWidth(); };
    engine["getUnitHeight"] = [this] { return window->GetUnitHeight(); };
}

void Application::StartRenderer(const LuaVar& entry)
{
    Renderer::RegisterLuaClass(lua.get());
    Install(renderer, GetServices().renderer, std::make_shared<RendererOpenGLES2>());
    renderer->Setup(entry);

    if (const int error = renderer->Initialize(); error != 0)
    {
        const utf8string caption = "Graphics initialization failed";
        QV_LOG_ERROR("%s: #%d", caption.c_str(), error);
        ShowMessageBox(Format("#%d", error), caption);
        return FailStartUp({});
    }
    RegisterRendererClasses(*objectFactory, renderer.get());
}

void Application::StartSound(const LuaVar& /*entry*/)
{
    soundManager = nullptr;
    Install(soundManager, GetServices().soundManager, std::make_shared<SoundManager>(lua.get()));
    ApplyVolumeSettings();
    RegisterSoundClasses(*objectFactory);
}

void Application::ApplyVolumeSettings()
{
    if (!soundManager || !settings)
        return;
    soundManager->SetMusicVolume(settings->GetMusicVolume());
    soundManager->SetSoundVolume(settings->GetSoundVolume());
}

void Application::StartParticles(const LuaVar& /*entry*/)
{
    Install(particleManager, GetServices().particleManager, std::make_shared<ParticleManager>());
    particleManager->Initialize(renderer.get());
}

void Application::StartResources(const LuaVar& entry)
{
    CreateResourceManager(entry);
    if (!AddResourceLists(entry))
        return;

    resourceManager->LoadResourceLists();
    resourceManager->LoadSectionsMapping();
    if (window && renderer)
        renderer->ResetDevice();
    lua->GetEngineTable()["getBundleQuality"] = [] { return GetLuaGlobal("resourcesVersion").ToString(); };
}

bool Application::AddResourceLists(const LuaVar& entry)
{
    const auto tryAdd = [this](const utf8string& file, const char* version) {
        if (!IsLoadable(*lua, file))
            return false;
        resourceManager->AddResourceList(file);
        lua->GetGlobals().SetField("resourcesVersion", version);
        return true;
    };

    const utf8string high = entry.Get("highCompiledFile", "");
    const utf8string low = entry.Get("lowCompiledFile", "");
    if (IsLoadable(*lua, high) && IsLoadable(*lua, low))
        return HasLowMemory(entry) ? tryAdd(low, "low") : tryAdd(high, "high");

    if (tryAdd(entry.Get("compiledFile", ""), "highNoMultiresolution"))
    {
        tryAdd(entry.Get("localizedCompiledFile", ""), "highNoMultiresolution");
        return true;
    }

    const utf8string folder = entry.Get(IsEditorBuild() ? "editorResources" : "gameResources", "");
    if (tryAdd(folder, "data") || (!folder.empty() && tryAdd(GetResourceRoot(folder) + "/" + folder, "data")))
        return true;

    const utf8string reason = "ResourceFile: " + folder + " does not exist.";
    QV_LOG_ERROR("%s", reason.c_str());
    FailStartUp(reason);
    return false;
}

void Application::CreateResourceManager(const LuaVar& entry)
{
    Install(resourceManager, GetServices().resourceManager,
            std::make_shared<ResourceManager>(objectFactory.get(), lua.get()));
    resourceManager->SetSkuName(entry.Get("sku", ""));
}

void Application::StartAutoRunScripts(const LuaVar& /*entry*/)
{
    if (!IsEditorBuild())
        resourceManager->RunAutoRunScripts();
}

void Application::StartInput(const LuaVar& /*entry*/)
{
    Install(inputHandler, GetServices().inputHandler, std::make_shared<InputHandler>(window.get(), gameTree));
}

void Application::StartScenes(const LuaVar& /*entry*/)
{
    GetServices().sceneManager = nullptr;
    sceneManager = nullptr;
    Install(sceneManager, GetServices().sceneManager,
            std::make_shared<SceneManager>(*gameTree, animTree, *lua, dataManager, *objectFactory));
    objectFactory->Register<Scene>("Scene");
}

void Application::StartFirstScene(const LuaVar& entry)
{
    sceneManager->GotoScene(entry.Get("scene", ""));
}

void Application::CreatePlayerManager(const LuaVar& /*entry*/)
{
    Install(playerManager, GetServices().playerManager,
            std::make_shared<PlayerManager>(objectFactory.get(), lua.get(), GetSavedDataDir()));
    playerManager->Load();
}

void Application::CreateTaskManager(const LuaVar& entry)
{
    Install(taskManager, GetServices().taskManager, std::make_shared<TaskManagerTimed>());
    taskManager->SetMaxFps(entry.GetField("maxFps").ToInt());
}

void Application::CreateTasks()
{
    if (renderer)
        renderTask = std::make_shared<TaskRender>(gameTree, *renderer);

    // A frame runs them in this order. Those whose component is missing are null, and ignored.
    taskManager->AddTask(sceneManager);
    taskManager->AddTask(inputHandler);
    taskManager->AddTask(std::make_shared<TaskTickUpdate>(gameTree, animTree));
    taskManager->AddTask(renderTask);
    taskManager->AddTask(soundManager);
    taskManager->AddTask(std::make_shared<TaskPurge>(gameTree, animTree, renderer.get()));
    taskManager->AddTask(playerManager);

    AddListener(sceneManager.get());
    AddListener(inputHandler.get());
    AddListener(soundManager.get());
    AddListener(renderer.get());
    AddListener(settings.get());
    AddListener(resourceManager.get());

    ApplyVolumeSettings();
    DefineTextFunctions();
    OnTasksCreated();
}

} // namespace QV
