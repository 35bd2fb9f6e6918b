#include "source/game/objects/ObjectClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/game/objects/StationaryCharacter.h"

void RegisterObjectClasses(QV::ObjectFactory& factory)
{
    factory.Register<StationaryCharacter>("StationaryCharacter");
}
