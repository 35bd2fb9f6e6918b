#include "source/cm/tasks/TaskClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/TasksAnimation.h"
#include "source/cm/tasks/ThresholdSprite.h"
#include "source/cm/tasks/TriggerSystem.h"
#include "source/cm/tasks/kinds/DirectionTask.h"
#include "source/cm/tasks/kinds/FlyToTask.h"
#include "source/cm/tasks/kinds/LuaTask.h"
#include "source/cm/tasks/kinds/NavigateToTask.h"
#include "source/cm/tasks/kinds/PlayAnimationTask.h"
#include "source/cm/tasks/kinds/QueueTask.h"
#include "source/cm/tasks/kinds/RecordingFXTask.h"
#include "source/cm/tasks/kinds/RemoveZoomTask.h"
#include "source/cm/tasks/kinds/SetZoomTask.h"
#include "source/cm/tasks/kinds/WalkToTask.h"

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
