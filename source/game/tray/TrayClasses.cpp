#include "source/game/tray/TrayClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/game/tray/BonusManager.h"
#include "source/game/tray/IngredientButton.h"
#include "source/game/tray/Tray.h"

void RegisterTrayClasses(QV::ObjectFactory& factory)
{
    factory.Register<Tray>("Tray");
    factory.Register<IngredientButton>("IngredientButton");
    factory.Register<BonusManager>("BonusManager");
}
