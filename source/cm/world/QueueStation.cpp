#include "source/cm/world/QueueStation.h"

#include "engine/core/Services.h"
#include "engine/script/LuaClass.h"
#include "engine/script/ObjectFactory.h"
#include "source/cm/world/Queue.h"

QueueStation::QueueStation()
{
    SetLuaClass("QueueStation");
}

void QueueStation::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<QueueStation, Station>(state, "QueueStation")
        .Getter("queue", &QueueStation::GetQueue)
        .Method("onLevelInitialized", &QueueStation::OnLevelInitialized);
}

void QueueStation::Setup(const QV::LuaVar& description)
{
    Station::Setup(description);
    exitPos = {};

    QV::ObjectFactory* factory = QV::GetServices().objectFactory;
    queue = factory ? factory->CreateSharedObjectFromDescription<Queue>(description.GetField("queueDesc")) : nullptr;
    if (!queue)
        return;

    queue->collapse = description.GetField("collapse").ToBool();
    queue->rearrange = description.GetField("rearrange").ToBool();
    queue->groupedLines = description.GetField("groupedLines").ToBool();
    queue->onlyEnterAtBack = description.GetField("onlyEnterAtBack").ToBool();
}

void QueueStation::OnLevelInitialized()
{
    if (queue)
        queue->CreatePositions();
}
