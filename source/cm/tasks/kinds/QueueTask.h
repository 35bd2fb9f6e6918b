#pragma once

#include "source/cm/tasks/kinds/WorkTask.h"

/// Walks a character through the queue that it is linked to, and then has it work at the object of its place.
class QueueTask : public WorkTask
{
public:
    QueueTask();

    static void RegisterLuaClass(QV::LuaState* state);

    Target GetWorkTarget() const override;
    bool Start() override;

private:
    QueuePosition* GetQueuePosition() const;
};
