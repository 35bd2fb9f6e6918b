#include "engine/framework/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/SystemServices.h"
#include "engine/framework/FrameTasks.h"
#include "engine/framework/GameWindowGLFW.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/framework/TaskManagerTimed.h"
#include "engine/graphics/Renderer.h"
#include "engine/io/FileSystem.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/QuitSignals.h"
#include "engine/scene/GameTree.h"
#include "engine/script/Configuration.h"
#include "engine/script/GameSettings.h"
#include "engine/script/LuaState.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/text/InputLabel.h"

#include <cstdlib>

namespace QV
{

namespace
{

constexpr int IdleSleepMs = 40;

void ApplyProxyArgument(LuaState& lua)
{
    const QVVector<utf8string> arguments = GetCommandLineArguments();
    auto argument = std::ranges::find(arguments, utf8string("-proxy"));
    if (argument == arguments.end() || ++argument == arguments.end() || argument->empty())
        return;

    lua.GetGlobals().SetField("PROXY_OVERRIDE", *argument);
    QV_LOG("Proxy override: %s", argument->c_str());
}

/// The service entry stays while the component is destroyed, for the sake of what the component owns.
template <class Holder, class Service>
void Release(Holder& component, Service*& service)
{
    component = nullptr;
    service = nullptr;
}

} // namespace

Application::Application(utf8string scriptPath)
    : scriptPath(std::move(scriptPath)), quitSignals(std::make_unique<QuitSignals>()), lua(std::make_shared<LuaState>())
{
    std::srand(static_cast<unsigned>(GetMonotonicMs()));
    lua->SetScriptSource(this);

    Services& services = GetServices();
    services.application = this;
    services.messageSender = this;
    services.archiveManager = this;
    services.luaState = lua.get();
}

Application::~Application()
{
    ReleaseComponents();
    GetServices() = {};
}

void Application::ReleaseComponents()
{
    if (needsShutdown)
        Application::Shutdown();
    Application::DeactivateScenes();

    Services& services = GetServices();
    if (taskManager)
        taskManager->Clear();
    renderTask = nullptr;

    // These three are withdrawn first: dying nodes ask them for the current scene and the root.
    services.sceneManager = nullptr;
    services.inputHandler = nullptr;
    services.gameTree = nullptr;
    sceneManager = nullptr;
    inputHandler = nullptr;
    gameTree = nullptr;
    services.animTree = nullptr;
    animTree = nullptr;

    services.playerManager = nullptr;
    playerManager = nullptr;
    episodesConfig = nullptr;
    Release(taskManager, services.taskManager);
    Release(resourceManager, services.resourceManager);
    Release(particleManager, services.particleManager);
    Release(soundManager, services.soundManager);
    Release(renderer, services.renderer);
    Release(window, services.window);
    Release(dataManager, services.dataManager);
    Release(settings, services.settings);
    Release(objectFactory, services.objectFactory);
    Release(lua, services.luaState);
}

void Application::Run()
{
    Init();
    if (running)
    {
        MainLoop();
        Shutdown();
    }
    Terminate();
}

void Application::Init()
{
    if (!FindContent())
        FailStartUp("Couldn't find '" + scriptPath + "' nor 'main.dat'");

    RegisterLuaFunctions();
    if (const int earlierErrors = lua->GetErrorCount(); running && !RunSetupScript())
    {
        const bool hasFailed = lua->GetErrorCount() > earlierErrors;
        FailStartUp(hasFailed ? "" : "'" + scriptPath + "' is missing or returns no list of components");
    }
    if (running && !taskManager)
        FailStartUp("'" + scriptPath + "' lists no \"TaskManager\"");
    if (running)
        CreateTasks();
    if (running)
        OnInitialized();
    needsShutdown = running;
}

void Application::FailStartUp(const utf8string& reason, int code)
{
    running = false;
    if (exitCode != 0)
        return;
    exitCode = code;
    // Without a reason, a message box or the report of a script error has given it already.
    if (!reason.empty())
        DebugPrintf("Error: %s\n", reason.c_str());
}

bool Application::FindContent()
{
    return DetermineWorkingDirectory("main.dat") || DetermineWorkingDirectory("main_english.dat") ||
           DetermineWorkingDirectory(scriptPath) || DetermineWorkingDirectory("engine/core.lua");
}

bool Application::DetermineWorkingDirectory(const utf8string& fileName)
{
    ApplyProxyArgument(*lua);

    const utf8string startDir = GetCurrentDir();
    for (const utf8string& candidate : {startDir, GetExeDirectory()})
    {
        workingDir = candidate;
        if (SetCurrentDir(candidate) && FileExists(fileName))
            return true;
    }
    SetCurrentDir(startDir);
    return false;
}

void Application::SetupLocalization()
{
    const utf8string language = GetLanguage();
    const utf8string languageDir = "localization/" + language;
    const utf8string base = workingDir.empty() ? workingDir : workingDir + "/";

    // The newest mount is searched first, so localised files hide the general ones.
    Mount("work", workingDir);
    Mount("root_localization", languageDir, {}, true);
    Mount("loc1", base + language);
    Mount("loc2", base + languageDir);
    Mount("main_pkg", "main.dat");
    Mount("main_pkg_localization", "main.dat", languageDir);
}

utf8string Application::GetSavedDataDir() const
{
    utf8string folder = GetAppDataDir();
    folder.Replace("<game specific>", GetLuaGlobals().Get("saveDataAppend", "<studio>/Games/<game name>"));
    folder = ExpandPathPlaceholders(folder);
    CreateDirectories(folder);
    return folder;
}

bool Application::CheckInstance()
{
    if (!instanceLock)
        instanceLock = std::make_unique<InstanceLock>(
            (GetSharedAppDataDir() + "/" + MakeSafeFileName(gameName, true) + ".lock").str());
    return instanceLock->IsTaken();
}

void Application::MainLoop()
{
    while (running)
        RunPass();
}

void Application::RunPass()
{
    if (window)
        window->PollEvents();
    if (running && quitSignals->HaveArrived())
        QuitBySignal();
    if (!running)
        return;

    if (window && !window->IsIconified() && !window->IsSuspended())
    {
        taskManager->Frame();
        return;
    }

    // No frame delivers the news of a minimised window.
    if (soundManager)
        soundManager->CheckWindowState();
    SleepMs(IdleSleepMs);
}

void Application::Shutdown()
{
    needsShutdown = false;
    if (playerManager)
        playerManager->Save();
    if (settings)
    {
        settings->SetShutdownCorrect(true);
        settings->Save();
    }
}

void Application::Terminate()
{
    DeactivateScenes();
}

void Application::DeactivateScenes()
{
    if (sceneManager)
        sceneManager->HideScenes();
}

void Application::Broadcast(const Message& message)
{
    MessageSender::Broadcast(message);

    if (message.id == MessageId::WindowResized && gameTree)
    {
        gameTree->Traverse([](GameNode* node) {
            node->Layout();
            return eTraverseResult::Continue;
        });
    }
    else if (message.id == MessageId::ApplicationAction)
    {
        if (const auto parameters = message.GetData<ActionParameters>())
            HandleAction(*parameters);
    }
}

void Application::HandleAction(const ActionParameters& parameters)
{
    if (!sceneManager)
        return;

    const utf8string dialogName = parameters["dialog"];
    const SmartPtr<Scene> scene = sceneManager->GetCurrentScene();
    if (scene && !dialogName.empty() && !scene->HasDialog(dialogName) && AllowsCommand(dialogName, parameters))
    {
        if (const SmartPtr<Dialog> dialog = scene->CreateDialog(dialogName))
        {
            HandleLevelRequest(*dialog, parameters);
            scene->AddDialog(dialog);
        }
    }

    if (parameters["action"] == "quit")
        Quit();
}

std::optional<utf8string> Application::FindText(const utf8string& id) const
{
    const LuaVar text = GetLuaGlobal("texts")[id];
    return text.IsString() ? std::optional(text.ToString()) : std::nullopt;
}

void Application::SetBuiltFor(int width, int height)
{
    builtForWidth = width;
    builtForHeight = height;
    if (window)
        window->SetBuiltForSize(width, height);
}

void Application::FreeAllPixelMemory()
{
    if (renderer)
        renderer->FreeAllPixelMemory();
}

void Application::SetFocusedInput(InputLabel* input)
{
    if (input == focusedInput)
        return;
    ClearFocusedInput(focusedInput);
    focusedInput = input;
}

void Application::ClearFocusedInput(InputLabel* input)
{
    if (input && input == focusedInput)
        std::exchange(focusedInput, nullptr)->SetFocused(false);
}

utf8string ActionParameters::operator[](const utf8string& key) const
{
    const auto found = values.find(key);
    return found != values.end() ? found->second : utf8string();
}

Application* GetApplication()
{
    return dynamic_cast<Application*>(GetServices().application);
}

} // namespace QV
