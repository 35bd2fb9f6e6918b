#include "source/scenes/map/MapClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/scenes/map/DaySprite.h"
#include "source/scenes/map/MapScene.h"
#include "source/scenes/map/SurpriseBoxSprite.h"

void RegisterMapClasses(QV::ObjectFactory& factory)
{
    factory.Register<MapScene>("MapScene");
    factory.Register<DaySprite>("DaySprite");
    factory.Register<SurpriseBoxSprite>("SurpriseBoxSprite");
}
