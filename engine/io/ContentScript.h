#pragma once

#include "engine/core/text/utf8string.h"

namespace QV
{

class LuaState;

/// Runs a script file that the content ought to have. Unlike LuaState::RunFile, it reports one that is missing.
void RunContentScript(LuaState& state, const utf8string& file);

} // namespace QV
