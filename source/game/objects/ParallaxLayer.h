#pragma once

#include "engine/ui/Sprite.h"

/// A plane of scenery that scripts move against the camera.
class ParallaxLayer : public QV::Sprite
{
};
