#include "source/cm/tasks/TaskClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/cm/tasks/DirectionTask.h"
#include "source/cm/tasks/FlyToTask.h"
#include "source/cm/tasks/LuaTask.h"
#include "source/cm/tasks/NavigateToTask.h"
#include "source/cm/tasks/PlayAnimationTask.h"
#include "source/cm/tasks/QueueTask.h"
#include "source/cm/tasks/RecordingFXTask.h"
#include "source/cm/tasks/RemoveZoomTask.h"
#include "source/cm/tasks/SetZoomTask.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/TasksAnimation.h"
#include "source/cm/tasks/ThresholdSprite.h"
#include "source/cm/tasks/TriggerSystem.h"
#include "source/cm/tasks/WalkToTask.h"

void RegisterTaskClasses(QV::ObjectFactory& factory)
{
    factory.Register<Timer>("Timer");
    factory.Register<Task>("Task");
    factory.Register<CallTask>("CallTask");
    factory.Register<ComplexTask>("ComplexTask");
    factory.Register<ParentingTask>("ParentingTask");
    factory.Register<LuaTask>("LuaTask");
    factory.Register<WalkToTask>("WalkToTask");
    factory.Register<NavigateToTask>("NavigateToTask");
    factory.Register<FlyToTask>("FlyToTask");
    factory.Register<DirectionTask>("DirectionTask");
    factory.Register<PlayAnimationTask>("PlayAnimationTask");
    factory.Register<WorkTask>("WorkTask");
    factory.Register<QueueTask>("QueueTask");
    factory.Register<ZoomTask>("ZoomTask");
    factory.Register<SetZoomTask>("SetZoomTask");
    factory.Register<RemoveZoomTask>("RemoveZoomTask");
    factory.Register<RecordingFXTask>("RecordingFXTask");
    factory.Register<TasksAnimation>("TasksAnimation");
    factory.Register<TaskSystem>("TaskSystem");
    factory.Register<TriggerSystem>("TriggerSystem");
    factory.Register<ThresholdSprite>("ThresholdSprite");
}
