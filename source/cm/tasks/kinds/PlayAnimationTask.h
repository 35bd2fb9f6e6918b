#pragma once

#include "source/cm/tasks/Task.h"
#include "source/cm/world/sprite/Animation.h"

/// Has its actor play a clip, which stays on the sprite after the task. The task lasts for its duration and, with
/// `wait`, until the clip's cycles are played too.
class PlayAnimationTask : public Task
{
public:
    PlayAnimationTask();

    static void RegisterLuaClass(QV::LuaState* state);
    /// The description is the clip's too.
    void Setup(const QV::LuaVar& description) override;

    bool Start() override;
    bool Step(int ms) override;
    bool Skip() override;
    void OnFinish() override { StopLoopSound(); }
    void OnCancel() override { StopLoopSound(); }

    Animation clip;
    /// An endless clip never holds the task.
    bool wait = false;
    /// Plays on the sprite while the task runs.
    QV::utf8string loopSound;

private:
    int GetFrameCount() const;
    void StartLoopSound(const SpriteExt& sprite);
    void StopLoopSound();

    /// A task that is cancelled before its start must leave another task's sound alone.
    bool soundStarted = false;
};
