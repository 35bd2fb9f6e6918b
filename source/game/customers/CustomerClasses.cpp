#include "source/game/customers/CustomerClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/game/customers/BedCustomerGroup.h"
#include "source/game/customers/CarerCustomerGroup.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/EntertainTask.h"
#include "source/game/customers/ExitAllCharactersTask.h"
#include "source/game/customers/ExitTask.h"
#include "source/game/customers/Hero.h"
#include "source/game/customers/MorCharacter.h"
#include "source/game/customers/UntidyCustomerGroup.h"

void RegisterCustomerClasses(QV::ObjectFactory& factory)
{
    factory.Register<MorCharacter>("MorCharacter");
    factory.Register<Customer>("Customer");
    factory.Register<Hero>("Hero");
    factory.Register<CustomerGroup>("CustomerGroup");
    factory.Register<BedCustomerGroup>("BedCustomerGroup");
    factory.Register<CarerCustomerGroup>("CarerCustomerGroup");
    factory.Register<UntidyCustomerGroup>("UntidyCustomerGroup");
    factory.Register<ExitTask>("ExitTask");
    factory.Register<EntertainTask>("EntertainTask");
    factory.Register<ExitAllCharactersTask>("ExitAllCharactersTask");
}
