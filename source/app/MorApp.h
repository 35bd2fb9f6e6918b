#pragma once

#include "engine/framework/Application.h"
#include "source/utils/FacebookManager.h"
#include "source/utils/iGameApplication.h"

#include <cstdint>

/// The game's application: its classes, its default profile and first scene, the quit question and the back request.
class MorApp : public QV::Application, public iGameApplication
{
public:
    explicit MorApp(QV::utf8string scriptPath);
    ~MorApp() override;

    /// A further request is ignored for three seconds, and after that quits without waiting for the answer.
    void ShowQuitMessage() override;
    FacebookManager* GetFacebookManager() override { return &sharingManager; }

    /// Clicks the scene's top-most closing button; on the bare map it asks whether to quit.
    void HandleBackButton() override;
    /// As on the splash screen: no question, and Steam is shut down too.
    void QuitBySignal() override { QuitAtOnce(); }
    /// Adds the actions "minigame", "unlock_level" and "add_money".
    void HandleAction(const QV::ActionParameters& parameters) override;

protected:
    void RegisterLuaFunctions() override;
    void RegisterFactories(QV::ObjectFactory& factory) override;
    void OnInitialized() override;
    void DeactivateScenes() override;
    void HandleLevelRequest(QV::Dialog& dialog, const QV::ActionParameters& parameters) override;

    void CreateGameSettings(const QV::LuaVar& entry) override;
    void CreateResourceManager(const QV::LuaVar& entry) override;
    void CreatePlayerManager(const QV::LuaVar& entry) override;
    void CreateTaskManager(const QV::LuaVar& entry) override;

private:
    void CreateDefaultPlayer();
    void QuitAtOnce();
    QV::LuaVar GetShiftFiles(const QV::utf8string& prefix, const QV::utf8string& directory) const;

    /// On the monotonic clock; 0 until the first quit question.
    std::int64_t quitGuardDeadline = 0;
    FacebookManager sharingManager;
};
