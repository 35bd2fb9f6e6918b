#include "source/game/orders/OrderClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/game/orders/Order.h"
#include "source/game/orders/OrderBalloon.h"

void RegisterOrderClasses(QV::ObjectFactory& factory)
{
    factory.Register<Order>("Order");
    factory.Register<Step>("Step");
    factory.Register<OrderBalloon>("OrderBalloon");
}
