#pragma once

#include "engine/scene/NodeArg.h"

/// Whether the node exists, is visible and not obsolete, and has its origin inside the game window.
bool IsNodeOnScreen(QV::NodeArg node);
