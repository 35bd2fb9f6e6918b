#pragma once

#include "source/cm/world/sprite/SpriteExt.h"

/// One of the layers that a level is drawn in.
class LevelLayer : public SpriteExt
{
};
