#include "source/game/GameClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/game/challenges/ChallengeClasses.h"
#include "source/game/customers/CustomerClasses.h"
#include "source/game/dialogs/MorDialog.h"
#include "source/game/furniture/FurnitureClasses.h"
#include "source/game/hints/HintClasses.h"
#include "source/game/level/MorLevel.h"
#include "source/game/objects/ObjectClasses.h"
#include "source/game/orders/OrderClasses.h"
#include "source/game/profile/ProfileClasses.h"
#include "source/game/tray/TrayClasses.h"

void RegisterGameClasses(QV::ObjectFactory& factory)
{
    factory.Register<MorDialog>("MorDialog");
    factory.Register<MorLevel>("MorLevel");
    RegisterCustomerClasses(factory);
    RegisterFurnitureClasses(factory);
    RegisterTrayClasses(factory);
    RegisterObjectClasses(factory);
    RegisterOrderClasses(factory);
    RegisterChallengeClasses(factory);
    RegisterHintClasses(factory);
    RegisterProfileClasses(factory);
}
