#pragma once

#include "engine/core/SmartPtr.h"
#include "engine/core/iApplication.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/io/archives/ArchiveManager.h"
#include "engine/ui/input/CursorRequest.h"

#include <map>
#include <memory>
#include <vector>

namespace QV
{

class AbstractEpisodesConfig;
class AnimTree;
class DataManager;
class Dialog;
class GameSettings;
class GameTree;
class GameWindowGLFW;
class InputHandler;
class InstanceLock;
class QuitSignals;
class Log;
class LuaState;
class LuaVar;
class ObjectFactory;
class ParticleManager;
class PlayerManager;
class Renderer;
class ResourceManager;
class SceneManager;
class SoundManager;
class TaskManagerTimed;
class TaskRender;

/// What message ApplicationAction carries.
struct ActionParameters : Interface
{
    /// Empty for a missing key.
    utf8string operator[](const utf8string& key) const;

    std::map<utf8string, utf8string> values;
};

/// The spine of the program: it finds the content, creates the components that the application script lists, runs the
/// frames and saves at the end. A component exists only when the script lists it; everyone reaches the components
/// through GetServices(). One application exists at a time.
class Application : public ArchiveManager, public MessageSender, public iApplication
{
public:
    explicit Application(utf8string scriptPath);
    ~Application() override;

    /// Init, then MainLoop and Shutdown unless the start-up ended early, then Terminate.
    virtual void Run();
    virtual void Init();
    virtual void MainLoop();
    /// One pass of the main loop: the window's events, then a frame, or a short sleep while there is nothing to show.
    void RunPass();
    /// Saves the profiles and the settings.
    virtual void Shutdown();
    virtual void Terminate();

    void Quit() { running = false; }
    /// What SIGTERM and SIGINT lead to, at the next pass of the main loop: a quit without a question.
    virtual void QuitBySignal() { Quit(); }
    void SetRunning(bool value) { running = value; }
    bool IsRunning() const { return running; }
    /// Not 0 after a start-up that failed.
    int GetExitCode() const { return exitCode; }

    /// Opens the parameters' "dialog", and quits on the "action" "quit".
    virtual void HandleAction(const ActionParameters& parameters);
    virtual void HandleBackButton() {}
    virtual utf8string GetExtraText() const { return {}; }

    /// The address of a request to the web service whose base address is the Lua global `urlKey`.
    utf8string BuildSiteUrl(const utf8string& urlKey, const utf8string& action, const utf8string& id,
                            const std::vector<utf8string>& replacements = {});
    void OpenUrlWithParameters(const utf8string& urlKey, const utf8string& action, const utf8string& id,
                               const std::vector<utf8string>& replacements = {});
    virtual void SendToSite(int site, const utf8string& text);

    GameWindowGLFW* GetWindow() const { return window.get(); }
    TaskRender* GetRenderTask() const { return renderTask.get(); }
    const std::shared_ptr<AbstractEpisodesConfig>& GetEpisodesConfig() const { return episodesConfig; }

    void Broadcast(const Message& message) override;

    utf8string GetGameName() const override { return gameName; }
    utf8string GetSavedDataDir() const override;
    utf8string GetWorkingDir() const override { return workingDir; }
    std::optional<utf8string> FindText(const utf8string& id) const override;
    void SetBuiltFor(int width, int height) override;
    void FreeAllPixelMemory() override;
    void SetFocusedInput(InputLabel* input) override;
    void ClearFocusedInput(InputLabel* input) override;

protected:
    /// Makes the current directory or else the executable's the working directory, if it holds the file.
    virtual bool DetermineWorkingDirectory(const utf8string& fileName);
    virtual void SetupLocalization();
    virtual void RegisterLuaFunctions();
    virtual void RegisterFactories(ObjectFactory& factory);
    virtual bool RunSetupScript();
    /// Creates the component that one entry of the application script names.
    virtual void ParseCommand(const LuaVar& entry);
    virtual void CreateTasks();
    virtual void OnTasksCreated() {}
    virtual void OnInitialized() {}
    virtual void DeactivateScenes();

    virtual void CreateTaskManager(const LuaVar& entry);
    virtual void CreateDataManager(const LuaVar& entry);
    virtual void CreatePlayerManager(const LuaVar& entry);
    virtual void CreateResourceManager(const LuaVar& entry);
    virtual void CreateGameSettings(const LuaVar& entry);

    virtual bool AllowsCommand(const utf8string& /*dialogName*/, const ActionParameters& /*parameters*/)
    {
        return true;
    }
    /// Prepares a dialog that an action is about to open.
    virtual void HandleLevelRequest(Dialog& /*dialog*/, const ActionParameters& /*parameters*/) {}
    /// Where a resource list is looked for when its own name does not find it.
    virtual utf8string GetResourceRoot(const utf8string& /*folder*/) const { return {}; }

    /// Releases the components, each before those that it needs. A subclass whose overrides or members they may use
    /// while they go calls it from its own destructor.
    void ReleaseComponents();

    std::shared_ptr<AbstractEpisodesConfig> episodesConfig;

private:
    /// Ends the start-up with one line on standard error.
    void FailStartUp(const utf8string& reason, int code = 1);
    bool FindContent();
    bool RunBrandingScript();
    void DefineTextFunctions();
    void ApplyVolumeSettings();
    /// True when another instance of the game runs.
    bool CheckInstance();

    // One for each kind of entry of the application script.
    void StartApplication(const LuaVar& entry);
    void StartInstanceCheck(const LuaVar& entry);
    void StartLog(const LuaVar& entry);
    void StartRandom(const LuaVar& entry);
    void StartArchives(const LuaVar& entry);
    void StartSettings(const LuaVar& entry);
    void StartGameTree(const LuaVar& entry);
    void StartAnimTree(const LuaVar& entry);
    void StartDataScripts(const LuaVar& entry);
    void StartWindow(const LuaVar& entry);
    void StartRenderer(const LuaVar& entry);
    void StartSound(const LuaVar& entry);
    void StartParticles(const LuaVar& entry);
    void StartResources(const LuaVar& entry);
    void StartAutoRunScripts(const LuaVar& entry);
    void StartInput(const LuaVar& entry);
    void StartScenes(const LuaVar& entry);
    void StartFirstScene(const LuaVar& entry);
    bool AddResourceLists(const LuaVar& entry);

    const utf8string scriptPath;
    utf8string workingDir;
    utf8string gameName = "<untitled>";
    bool running = true;
    bool needsShutdown = false;
    int exitCode = 0;
    bool fullScreen = true;
    int builtForWidth = 0;
    int builtForHeight = 0;
    /// A text input gives up the focus before it dies.
    InputLabel* focusedInput = nullptr;
    CursorRequest startCursor{CursorKind::AppStarting};

    /// From the start on, so that a signal during the start-up quits once the first pass comes.
    std::unique_ptr<QuitSignals> quitSignals;
    std::unique_ptr<InstanceLock> instanceLock;
    std::unique_ptr<Log> log;
    std::shared_ptr<LuaState> lua;
    std::shared_ptr<ObjectFactory> objectFactory;
    std::shared_ptr<GameSettings> settings;
    std::shared_ptr<DataManager> dataManager;
    std::shared_ptr<GameWindowGLFW> window;
    std::shared_ptr<Renderer> renderer;
    std::shared_ptr<SoundManager> soundManager;
    std::shared_ptr<ParticleManager> particleManager;
    std::shared_ptr<ResourceManager> resourceManager;
    std::shared_ptr<PlayerManager> playerManager;
    std::shared_ptr<AnimTree> animTree;
    SmartPtr<GameTree> gameTree;
    std::shared_ptr<InputHandler> inputHandler;
    std::shared_ptr<SceneManager> sceneManager;
    std::shared_ptr<TaskRender> renderTask;
    std::shared_ptr<TaskManagerTimed> taskManager;
};

/// Null while there is none.
Application* GetApplication();

} // namespace QV
