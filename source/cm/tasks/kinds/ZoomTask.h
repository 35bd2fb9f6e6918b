#pragma once

#include "engine/scene/Easing.h"
#include "source/cm/tasks/Task.h"

class Level;

/// The base of the camera moves, which ease the level's node and its layers of play to another framing over the task's
/// duration. They leave the level's View alone. By itself it is a wait; without a level it ends at once.
class ZoomTask : public Task
{
public:
    struct Framing
    {
        QV::PointF position;
        float scale = 1;
    };

    ZoomTask();

    static void RegisterLuaClass(QV::LuaState* state);
    /// Reads "ease".
    void Setup(const QV::LuaVar& description) override;

    bool Step(int ms) override;

protected:
    void MoveCamera(Level& level, const Framing& ofLevel, const Framing& ofLayers);

    /// How the level's node stood before the last zoom. It outlives tasks and levels.
    static Framing restoreFraming;

private:
    void Reframe(QV::GameNode* node, const Framing& framing);

    QV::Easing easing;
    /// Ticked by the task, in no tree.
    QV::ModifierList moves;
};
