#pragma once

#include "engine/core/text/utf8string.h"

/// Clears the globals of the last level, reloads the registered scripts and runs the two files. Afterwards the global
/// "levelDesc" describes the level to create, unless its script is missing or broken, which is logged; and
/// "animationsList" lists the animations of the second file, which need not exist.
void LoadLevelScript(const QV::utf8string& levelFile, const QV::utf8string& animationsFile);
