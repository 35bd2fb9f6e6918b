#include "source/game/furniture/FurnitureClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/game/furniture/Bed.h"
#include "source/game/furniture/BedQueue.h"
#include "source/game/furniture/Chair.h"
#include "source/game/furniture/Counter.h"

void RegisterFurnitureClasses(QV::ObjectFactory& factory)
{
    factory.Register<Table>("Table");
    factory.Register<Bed>("Bed");
    factory.Register<Chair>("Chair");
    factory.Register<TableQueue>("TableQueue");
    factory.Register<BedQueue>("BedQueue");
    factory.Register<Counter>("Counter");
}
