#include "source/cm/tasks/kinds/NavigateToTask.h"

#include "engine/script/LuaClass.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/cm/world/grid/Grid.h"

namespace
{

constexpr float MsPerSecond = 1000;

} // namespace

NavigateToTask::NavigateToTask()
{
    SetLuaClass("NavigateToTask");
}

NavigateToTask::NavigateToTask(const Target& destination) : NavigateToTask()
{
    target = destination;
    pathMask = GridNode::Blocked;
}

void NavigateToTask::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<NavigateToTask, Task>(state, "NavigateToTask")
        .Property("playDefaultOnFinish", &NavigateToTask::playDefaultOnFinish)
        .Property("directionOnFinish", &NavigateToTask::directionOnFinish)
        .Setter("target", &NavigateToTask::target);
}

bool NavigateToTask::Start()
{
    const auto object = GetActorAs<Object>();
    if (!object || !GetCurrentLevelGrid() || target.IsLost())
        return false;

    path.Plan(*object, object->GetPosition(), target, !GetLuaTable().GetField("straight").AsBool(), pathMask);
    OverrideActorSpeed(*object, GetLuaTable().Get("newAnimationNavigateSpeed", 0.0f), "animationNavigateSpeed",
                       "originalAnimationNavigateSpeed");
    Step(0);
    return true;
}

bool NavigateToTask::Step(int ms)
{
    const auto object = GetActorAs<Object>();
    Grid* grid = GetCurrentLevelGrid();
    if (!object || !grid || target.IsLost())
        return true;

    const QV::PointF goal = target.GetRoundedPosition();
    path.Advance(*object, *grid, static_cast<float>(ms) * navigateSpeed / MsPerSecond, goal);
    return path.GetPosition() == goal;
}

void NavigateToTask::OnFinish()
{
    const auto object = GetActorAs<Object>();
    if (!object)
        return;
    if (playDefaultOnFinish)
        object->PlayDefaultAnimation();
    directionOnFinish.ApplyTo(*object);
    if (finishCallback)
        finishCallback();
}

void NavigateToTask::OnCancel()
{
    if (const auto object = GetActorAs<Object>())
        object->PlayDefaultAnimation();
}
