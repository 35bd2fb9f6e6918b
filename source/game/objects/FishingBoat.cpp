#include "source/game/objects/FishingBoat.h"

#include "engine/script/LuaClass.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/orders/Order.h"

FishingBoat::FishingBoat()
{
    SetLuaClass("FishingBoat");
}

void FishingBoat::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<FishingBoat, Table>(state, "FishingBoat")
        .Method("onLevelInitialized", &FishingBoat::OnLevelInitialized)
        .Method("secondOrder", &FishingBoat::SecondOrder);
}

void FishingBoat::SecondOrder(CustomerGroup* guests, const QV::utf8string& productName)
{
    if (!guests)
        return;

    const QV::SmartPtr<CustomerGroup> held(guests);
    for (const auto& customer : guests->GetCustomers())
        customer->ResetQueueLink(false);
    guests->SeatCustomers();

    const auto newOrder = std::make_shared<Order>();
    newOrder->AddStep().AddProduct(productName);
    guests->SetOrder(newOrder);
    guests->SetState(CustomerGroupState::Ordering);
}
