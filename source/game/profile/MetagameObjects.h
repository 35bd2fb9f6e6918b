#pragma once

#include "engine/script/LuaState.h"

/// The decoration room's objects by name. Every call runs the room's script.
inline QV::LuaVar LoadMetagameObjects()
{
    if (QV::LuaState* state = QV::LuaState::GetCurrent())
        state->RunFile("script/scenes/MetagameScene.lua");
    return QV::GetLuaGlobal("metagameObjects");
}
