#pragma once

#include "source/cm/world/Object.h"

/// A piece of scenery that scripts move against the camera.
class ParallaxObject : public Object
{
};
