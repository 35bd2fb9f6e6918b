#pragma once

// Everything that a source file needs to build chains of modifiers. Headers should include only what they name.

#include "engine/scene/AnimTree.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFollow.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/scene/ModifierGroup.h"
#include "engine/scene/ModifierLocationLine.h"
#include "engine/scene/ModifierLocationWave.h"
#include "engine/scene/ModifierObsolete.h"
#include "engine/scene/ModifierRotation.h"
#include "engine/scene/ModifierScale.h"
#include "engine/scene/ModifierSound.h"
#include "engine/scene/ModifierVisible.h"
#include "engine/scene/ModifierWobble.h"
