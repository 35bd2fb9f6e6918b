#include "source/game/objects/ObjectClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/game/objects/DropperObject.h"
#include "source/game/objects/EventObject.h"
#include "source/game/objects/FishingBoat.h"
#include "source/game/objects/FollowCharacter.h"
#include "source/game/objects/GestureCustomerGroup.h"
#include "source/game/objects/Minigame.h"
#include "source/game/objects/Moment.h"
#include "source/game/objects/OrderingQueue.h"
#include "source/game/objects/ParallaxLayer.h"
#include "source/game/objects/ParallaxObject.h"
#include "source/game/objects/Room.h"
#include "source/game/objects/SpecialStationTable.h"
#include "source/game/objects/StationaryCharacter.h"
#include "source/game/objects/rails/OnRailsObject.h"
#include "source/game/objects/rails/OnRailsObjectSelector.h"
#include "source/game/objects/rails/OnRailsTransition.h"
#include "source/game/objects/rails/OnRailsWaypoint.h"

void RegisterObjectClasses(QV::ObjectFactory& factory)
{
    factory.Register<DropperObject>("DropperObject");
    factory.Register<EventObject>("EventObject");
    factory.Register<FishingBoat>("FishingBoat");
    factory.Register<FollowCharacter>("FollowCharacter");
    factory.Register<GestureCustomerGroup>("GestureCustomerGroup");
    factory.Register<Minigame>("Minigame");
    factory.Register<Moment>("Moment");
    factory.Register<OrderingQueue>("OrderingQueue");
    factory.Register<ParallaxLayer>("ParallaxLayer");
    factory.Register<ParallaxObject>("ParallaxObject");
    factory.Register<Room>("Room");
    factory.Register<SpecialStationTable>("SpecialStationTable");
    factory.Register<StationaryCharacter>("StationaryCharacter");

    factory.Register<OnRailsObject>("OnRailsObject");
    factory.Register<OnRailsObjectSelector>("OnRailsObjectSelector");
    factory.Register<OnRailsTransition>("OnRailsTransition");
    factory.Register<OnRailsWaypoint>("OnRailsWaypoint");
}
