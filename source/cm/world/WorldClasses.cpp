#include "source/cm/world/WorldClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/cm/world/Area.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/Object.h"
#include "source/cm/world/Queue.h"
#include "source/cm/world/QueuePosition.h"
#include "source/cm/world/QueueStation.h"
#include "source/cm/world/Station.h"
#include "source/cm/world/grid/Grid.h"
#include "source/cm/world/sprite/Animation.h"
#include "source/cm/world/sprite/SpriteExt.h"

void RegisterWorldClasses(QV::ObjectFactory& factory)
{
    factory.Register<SpriteExt>("SpriteExt");
    factory.Register<Animation>("Animation");
    factory.Register<Grid>("Grid");
    factory.Register<Area>("Area");
    factory.Register<Object>("Object");
    factory.Register<Character>("Character");
    factory.Register<Station>("Station");
    factory.Register<QueueStation>("QueueStation");
    factory.Register<Queue>("Queue");
    factory.Register<QueuePosition>("QueuePosition");
}
