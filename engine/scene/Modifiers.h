#pragma once

// Everything that a source file needs to build chains of modifiers. Headers should include only what they name.

#include "engine/scene/AnimTree.h"
#include "engine/scene/modifiers/ModifierAlpha.h"
#include "engine/scene/modifiers/ModifierDelay.h"
#include "engine/scene/modifiers/ModifierFollow.h"
#include "engine/scene/modifiers/ModifierFunction.h"
#include "engine/scene/modifiers/ModifierGroup.h"
#include "engine/scene/modifiers/ModifierLocationLine.h"
#include "engine/scene/modifiers/ModifierLocationWave.h"
#include "engine/scene/modifiers/ModifierObsolete.h"
#include "engine/scene/modifiers/ModifierRotation.h"
#include "engine/scene/modifiers/ModifierScale.h"
#include "engine/scene/modifiers/ModifierSound.h"
#include "engine/scene/modifiers/ModifierVisible.h"
#include "engine/scene/modifiers/ModifierWobble.h"
