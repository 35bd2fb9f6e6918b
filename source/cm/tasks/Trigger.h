#pragma once

#include "engine/script/LuaVar.h"

/// One event on a level's timeline. Times are milliseconds of elapsed play.
struct Trigger
{
    QV::utf8string name;
    int time = 0;
    /// Shifts this trigger alone: the ones after it count from `time`.
    int offset = 0;
    /// The entry of the level's description, which the script gets back when the trigger fires.
    QV::LuaVar data;
};
