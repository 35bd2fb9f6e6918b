#pragma once

#include "source/scenes/MorScene.h"

class MorPlayer;

/// The scene in which the profile's current level is played. It leads on to the next level, the map or the shop, and
/// keeps the level paused while the menu or the quit question is up. The menu also opens by itself when the player
/// turns away from a running shift.
class GameScene : public MorScene
{
public:
    ~GameScene() override;

    void LoadLevel() override;
    bool IsGameScene() const override { return true; }
    void GotoMap() override;
    void NextLevel() override;

    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;
    void Tick(int ms) override;
    void OnMessage(const QV::Message& message) override;
    bool OnCloseRequest() override;

protected:
    void OnShow() override;
    void OnHidden() override;
    void OnDeactivated() override;

private:
    void PlayNextLevelOfShift(MorPlayer& player);
    void LeaveShift(MorPlayer& player, bool advance);
    void GotoShop();
    void ToggleMenu();
    void OpenMenu();
    bool IsBeingPlayed() const;
    /// A flag that is set stands for exactly one pause of the level.
    void SetPause(bool& flag, bool paused);

    bool menuByCommand = false;
    /// The window or the system asked for the menu; it opens only during a running shift.
    bool menuRequest = false;
    bool menuPaused = false;
    bool quitPaused = false;
};
