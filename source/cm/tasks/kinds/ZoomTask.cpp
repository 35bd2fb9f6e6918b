#include "source/cm/tasks/kinds/ZoomTask.h"

#include "engine/scene/modifiers/ModifierLocationLine.h"
#include "engine/scene/modifiers/ModifierScale.h"
#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"

ZoomTask::Framing ZoomTask::restoreFraming;

ZoomTask::ZoomTask()
{
    SetLuaClass("ZoomTask");
}

void ZoomTask::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<ZoomTask, Task>(state, "ZoomTask");
}

void ZoomTask::Setup(const QV::LuaVar& description)
{
    Task::Setup(description);
    easing = QV::Easing::Linear;
    for (const QV::Easing candidate : {QV::Easing::EaseIn, QV::Easing::EaseOut, QV::Easing::EaseInOut})
    {
        if (description.Get("ease", "") == candidate.GetName())
            easing = candidate;
    }
}

void ZoomTask::MoveCamera(Level& level, const Framing& ofLevel, const Framing& ofLayers)
{
    moves.clear();
    Reframe(&level, ofLevel);
    for (QV::GameNode* layer :
         {level.GetGameLayer(), level.GetMessageLayer(), level.GetTopLayer(), level.GetSystemLayer()})
        Reframe(layer, ofLayers);
}

void ZoomTask::Reframe(QV::GameNode* node, const Framing& framing)
{
    const QV::GraphicsSettings* settings = node ? node->GetGraphicsSettings() : nullptr;
    if (!settings)
        return;
    moves.push_back(QV::ModifierLocationLine::CreateFromTo(node, node->GetX(), node->GetY(), framing.position.x,
                                                           framing.position.y, timer.duration, easing));
    moves.push_back(
        QV::ModifierScale::CreateUniform(node, settings->GetScaleX(), framing.scale, timer.duration, easing));
}

bool ZoomTask::Step(int ms)
{
    const QV::SmartPtr<Level> level = GetCurrentLevel();
    if (!level)
        return true;
    TickList(moves, ms, NoPass);
    level->LayoutOverlayButtons();
    return Task::Step(ms);
}
