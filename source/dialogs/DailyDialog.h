#pragma once

#include "source/game/dialogs/MorDialog.h"

#include <functional>

/// Presents the daily challenge; its button "start" plays it. Its script reads "timeLeft" in ms, and "challenge": the
/// ids of the running challenge and of its hero, with the stars earned so far, or nil.
class DailyDialog : public MorDialog
{
public:
    static constexpr const char* Name = "daily_dialog";

    DailyDialog();
    static void RegisterLuaClass(QV::LuaState* state);

    /// Called when the player closes it, once it has left the scene. It should hold the scene weakly.
    void SetCloseCallback(std::function<void()> callback) { closeCallback = std::move(callback); }
    /// Does nothing while no challenge runs.
    void Start();
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;

protected:
    void OnShow() override;
    void OnHidden() override;
    void FinishClosing() override;

private:
    std::function<void()> closeCallback;
};
