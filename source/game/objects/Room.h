#pragma once

#include "source/cm/world/Area.h"

/// An area that is one room of a level.
class Room : public Area
{
};
