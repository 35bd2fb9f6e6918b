#pragma once

#include "source/cm/tasks/Timer.h"
#include "source/game/dialogs/MorDialog.h"

namespace QV
{
class Button;
}

class Character;

/// The dialog that hosts a mini-game, while the level's clock stands still. The level's skip button closes it.
///
/// The rules are in the script of the game, a sprite made from "gameDesc" and put beneath the child "tutorial". It gets
/// the field "minigame" and the hooks "onShow", "onStart", "onFinish" and, while it is played, "onTouchBegin",
/// "onTouchMove" and "onTouchEnd". When the score has reached the goal, and the game's "closeDelayWon" has passed, the
/// dialog fades and closes.
class Minigame : public MorDialog
{
public:
    enum class Phase
    {
        Created,
        Playing,
        /// The close delay runs.
        Finished,
        /// For the mouse button, the tutorial and allowMinigameEnd.
        WaitingToEnd,
        Ending,
    };

    Minigame();
    ~Minigame() override;

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;
    /// Starts anew with that game, which may be empty, or the present one.
    void SetGame(const QV::SmartPtr<QV::Sprite>& newGame);

    void Tick(int ms) override;
    /// The play begins, whatever the phase: scripts call it too.
    void OnShowAnimationFinished() override;
    /// "tutorial_ok" puts the tutorial away and brings the child "gui" to life.
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;

    bool OnMouseLeftDown(const QV::MouseMessageData& mouse) override;
    bool OnMouseMove(const QV::MouseMessageData& mouse) override;
    bool OnMouseLeftUp(const QV::MouseMessageData& mouse) override;

    void AddScore(float amount);
    /// Every end counts as a win. Scripts rely on each call reaching "onFinish" and restarting the close delay.
    virtual void Finish();
    void EndMinigame();

protected:
    void OnShow() override;
    void OnClosed() override;
    void OnHidden() override;

private:
    bool IsFinished() const { return phase >= Phase::Finished; }
    void SetGameFromLua(const QV::LuaVar& value);
    void InsertGame();
    void RestartTimer();
    float GetTimerProgress() const;
    void AddPenalty(int ms);
    void CheckGoal();
    void ScoreEffect(const QV::PointF& point, float effectScale);
    void CloseTutorial();
    void ResumeAfterTutorial();
    void SendTouch(const char* hook, const QV::PointF& screenPoint);
    QV::Button* FindResidentOkButton() const;

    Phase phase = Phase::Created;
    QV::SmartPtr<QV::Sprite> game;
    float score = 0;
    float goal = 1;
    /// Both in ms.
    int penalty = 0;
    int closeDelay = 0;
    Timer timer;
    /// Above 0 while a tutorial shows. Only scripts change it.
    int tutorialState = -1;
    bool allowMinigameEnd = true;
    bool buttonHeld = false;
    /// Only kept for the scripts.
    QV::WeakPtr<Character> patient;
};
