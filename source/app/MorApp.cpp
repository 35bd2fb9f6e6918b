#include "source/app/MorApp.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/SystemServices.h"
#include "engine/core/text/Format.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/FileSystem.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Steam.h"
#include "engine/script/GameSettings.h"
#include "engine/script/LuaConversions.h"
#include "engine/script/LuaState.h"
#include "engine/ui/controls/Button.h"
#include "source/cm/CmClasses.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/dialogs/DialogClasses.h"
#include "source/dialogs/MapOverlay.h"
#include "source/dialogs/YesNoDialog.h"
#include "source/game/GameClasses.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/GameSceneClasses.h"
#include "source/scenes/SplashScene.h"

using namespace QV;

namespace
{

constexpr const char* DefaultPlayerName = "Tamsa";
constexpr int QuitGuardMs = 3000;
constexpr int AddedMoney = 300;
constexpr int MaxRequestedLevel = 10;

constexpr std::string_view BackButtonNames[] = {
    "menu",      "exit",      "close",           "back",          "map",        "button_close", "button_not_now",
    "button_ok", "OK_Button", "close_neighbors", "close_friends", "close_login"};

Button* FindLastBackButton(GameNode& root)
{
    Button* last = nullptr;
    root.Traverse([&](GameNode* node) {
        // What the player cannot see, the back key does not click.
        if (node->IsObsolete() || !node->IsVisible())
            return eTraverseResult::SkipChildren;

        auto* button = dynamic_cast<Button*>(node);
        if (button && std::ranges::count(BackButtonNames, std::string_view(button->GetName())) > 0)
            last = button;
        return eTraverseResult::Continue;
    });
    return last;
}

/// The one that the player sees in front: the last one drawn.
const Dialog* FindTopDialog(const Scene& scene)
{
    const Dialog* top = nullptr;
    for (const SmartPtr<GameNode>& child : scene.GetDialogLayer()->GetChildren())
    {
        if (const auto* dialog = dynamic_cast<const Dialog*>(child.Get());
            dialog && !dialog->IsObsolete() && dialog->IsVisible())
            top = dialog;
    }
    return top;
}

int ReadPosition(const utf8string& text, int count)
{
    const int position = StringToInt(text);
    return position > 1 ? std::min(position, count) : 1;
}

struct RequestedShift
{
    explicit RequestedShift(const ActionParameters& parameters)
    {
        const EpisodesConfig& episodes = ::GetEpisodesConfig();
        episode = ReadPosition(parameters["episode"], episodes.GetEpisodeCount());
        shift = ReadPosition(parameters["level"], episodes.GetShiftCount(episode));
    }

    /// 0 when there is none to be had.
    int episode = 0;
    int shift = 0;
};

} // namespace

MorApp::MorApp(utf8string scriptPath) : Application(std::move(scriptPath)) {}

MorApp::~MorApp()
{
    Application::DeactivateScenes();
    ReleaseCurrentLevel();
    ReleaseComponents();
}

void MorApp::RegisterLuaFunctions()
{
    const LuaVar globals = GetLuaGlobals();
    globals.SetField("isWindows", true);
    globals.SetField("isWin32", true);
    sharingManager.Register();
    Application::RegisterLuaFunctions();
}

void MorApp::RegisterFactories(ObjectFactory& factory)
{
    Application::RegisterFactories(factory);
    RegisterCmClasses(factory);
    RegisterGameClasses(factory);
    RegisterDialogClasses(factory);
    RegisterGameSceneClasses(factory);
}

void MorApp::CreateGameSettings(const LuaVar& entry)
{
    Application::CreateGameSettings(entry);
    GetServices().settings->SetMusicVolume(1);
    GetServices().settings->SetSoundVolume(1);
}

void MorApp::CreateResourceManager(const LuaVar& entry)
{
    episodesConfig = std::make_shared<EpisodesConfig>();
    Application::CreateResourceManager(entry);
}

void MorApp::CreatePlayerManager(const LuaVar& entry)
{
    // Profiles take their size from the episodes as they are loaded.
    if (episodesConfig)
        episodesConfig->Setup(GetLuaGlobals());
    Application::CreatePlayerManager(entry);
}

void MorApp::CreateTaskManager(const LuaVar& entry)
{
    Application::CreateTaskManager(entry);
    // Only now can the profile add its trophy and daily-challenge tasks.
    if (Player* player = GetCurrentPlayer())
        player->SetCurrent(true);
}

void MorApp::OnInitialized()
{
    LuaVar engine = LuaState::GetCurrent()->GetEngineTable();
    engine["showQuitMessage"] = [this] { ShowQuitMessage(); };
    engine["getMouseCursorPos"] = [] { return GetMousePosition(); };
    engine["getShiftFiles"] = [this](const utf8string& prefix, const utf8string& directory) {
        return GetShiftFiles(prefix, directory);
    };

    CreateDefaultPlayer();
    GotoScene("splash");
}

void MorApp::CreateDefaultPlayer()
{
    PlayerManager* players = GetServices().playerManager;
    if (!players || (players->GetCurrentPlayer() && !players->GetPlayers().empty()))
        return;

    StartNewProfile(DefaultPlayerName);
}

void MorApp::DeactivateScenes()
{
    SavePlayers();
    Application::DeactivateScenes();
}

LuaVar MorApp::GetShiftFiles(const utf8string& prefix, const utf8string& directory) const
{
    std::vector<utf8string> paths;
    ListFiles(directory, paths);

    LuaVar files = NewLuaTable();
    for (const utf8string& path : paths)
    {
        if (GetFileNameOnly(path).StartsWith(prefix))
            files.Append(path);
    }
    return files;
}

void MorApp::ShowQuitMessage()
{
    Scene* scene = GetCurrentScene();
    if (!scene || dynamic_cast<SplashScene*>(scene))
        return QuitAtOnce();

    if (const SmartPtr<Dialog> asked = scene->GetDialog(QuitQuestion))
    {
        if (quitGuardDeadline != 0 && GetMonotonicMs() > quitGuardDeadline)
        {
            scene->RemoveDialog(asked.Get());
            QuitAtOnce();
        }
        return;
    }

    quitGuardDeadline = GetMonotonicMs() + QuitGuardMs;
    YesNoDialog* question = YesNoDialog::CreateConfirmation(QuitQuestion, "QUIT_HEADER", *scene);
    if (!question)
        return QuitAtOnce();
    question->SetYesHandler(LuaVar(LuaState::GetCurrent(), [this] { Quit(); }));
    scene->AddDialog(question);
}

void MorApp::QuitAtOnce()
{
    if (GetLuaGlobals().Get("useSteam", false))
        Steam::Get().Shutdown();
    Quit();
}

void MorApp::HandleBackButton()
{
    Scene* scene = GetCurrentScene();
    if (!scene)
        return;

    // The map's menu has nothing to go back to; any dialog that it opened closes first.
    if (const Dialog* top = FindTopDialog(*scene); top && top->GetName() == MapOverlay::Name)
        return ShowQuitMessage();

    if (const SmartPtr<Button> button = FindLastBackButton(*scene); button && !scene->HasDialog("levelDone"))
    {
        QV_LOG("Button %s clicked", button->GetPath().c_str());
        button->FireOnClick();
    }
}

void MorApp::HandleAction(const ActionParameters& parameters)
{
    const utf8string action = parameters["action"];
    MorPlayer* player = GetCurrentMorPlayer();

    if (action == "unlock_level")
    {
        if (const RequestedShift wanted(parameters); player && wanted.episode >= 1)
            player->UnlockShift(wanted.episode, wanted.shift);
    }
    else if (action == "add_money")
    {
        if (player)
            player->AddMoney(MorPlayer::Coins, AddedMoney);
    }
    else if (action != "minigame")
    {
        Application::HandleAction(parameters);
    }
}

void MorApp::HandleLevelRequest(Dialog& /*dialog*/, const ActionParameters& parameters)
{
    Player* player = GetCurrentPlayer();
    if (const RequestedShift wanted(parameters); player && wanted.episode >= 1)
        player->SetCurrentLevel(wanted.episode, wanted.shift, ReadPosition(parameters["sublevel"], MaxRequestedLevel));
}
