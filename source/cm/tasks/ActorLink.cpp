#include "source/cm/tasks/ActorLink.h"

#include "source/cm/tasks/Actor.h"

ActorLink::ActorLink(Actor* actor) : actor(actor), node(dynamic_cast<QV::GameNode*>(actor)) {}
