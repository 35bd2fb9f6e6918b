#include "source/cm/tasks/kinds/QueueTask.h"

#include "engine/script/LuaClass.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/QueuePosition.h"

QueueTask::QueueTask()
{
    SetLuaClass("QueueTask");
}

void QueueTask::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<QueueTask, WorkTask>(state, "QueueTask");
}

QueuePosition* QueueTask::GetQueuePosition() const
{
    const auto character = GetActorAs<Character>();
    return character ? character->GetQueueLink().get() : nullptr;
}

Target QueueTask::GetWorkTarget() const
{
    return Target(GetQueuePosition());
}

bool QueueTask::Start()
{
    if (const QueuePosition* position = GetQueuePosition(); position && position->GetTargetObject())
        SetWorkObject(position->GetTargetObject());
    return WorkTask::Start();
}
