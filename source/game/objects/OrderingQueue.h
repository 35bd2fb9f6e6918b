#pragma once

#include "source/cm/world/QueueStation.h"

/// The queue station at which guests line up to order. What happens there is up to the scripts.
class OrderingQueue : public QueueStation
{
};
