#pragma once

#include "engine/core/messages/iMessageListener.h"
#include "engine/framework/Scene.h"
#include "source/game/level/iLevelScene.h"

class MorLevel;
class YesNoDialog;

/// The base of the game's scenes. It may show a level, listens to the application's messages from its showing until it
/// is deactivated, and passes the back and close requests on to the application.
class MorScene : public QV::Scene, public QV::iMessageListener, public iLevelScene
{
public:
    MorScene();
    ~MorScene() override;

    static void RegisterLuaClass(QV::LuaState* state);

    /// Builds the level that the Lua global "levelDesc" describes, beneath all other components. It leaves an earlier
    /// level alone: call UnloadLevel first.
    virtual void LoadLevel();
    /// Also removes every dialog.
    virtual void UnloadLevel();
    MorLevel* GetLevel() const { return level.Get(); }

    QV::Sprite* GetLevelHolder() const override { return levelHolder.Get(); }
    void GotoLevel(int episode, int shift) override;
    void RestartLevel() override;
    void ShowLoadingOverlay(bool show) override;

    /// A message box, not yet shown, from {message, header, setup, yes, no}, by key or by position.
    YesNoDialog* CreateMessageDialog(const QV::LuaVar& description);

    void Tick(int ms) override;
    /// An override calls it first.
    void OnMessage(const QV::Message& message) override;
    bool OnCloseRequest() override;

protected:
    void OnShow() override;
    void OnDeactivated() override;

    void ListenToApplication();
    /// Makes the scene a black rectangle of the window's size.
    void FillWindowWithBlack();

    QV::SmartPtr<MorLevel> level;
    QV::SmartPtr<QV::Sprite> levelHolder;

private:
    QV::Sprite* CreateLoadingOverlay();
};
