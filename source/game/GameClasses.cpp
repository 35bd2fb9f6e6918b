#include "source/game/GameClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/game/dialogs/MorDialog.h"
#include "source/game/level/MorLevel.h"

void RegisterGameClasses(QV::ObjectFactory& factory)
{
    factory.Register<MorDialog>("MorDialog");
    factory.Register<MorLevel>("MorLevel");
}
