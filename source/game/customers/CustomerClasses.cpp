#include "source/game/customers/CustomerClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/Hero.h"
#include "source/game/customers/MorCharacter.h"

void RegisterCustomerClasses(QV::ObjectFactory& factory)
{
    factory.Register<MorCharacter>("MorCharacter");
    factory.Register<Customer>("Customer");
    factory.Register<Hero>("Hero");
}
