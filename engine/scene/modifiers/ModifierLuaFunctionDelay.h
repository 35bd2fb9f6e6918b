#pragma once

#include "engine/scene/modifiers/ModifierLuaFunction.h"

namespace QV
{

/// Calls a script function every frame, and waits for as long as it returns a true value.
class ModifierLuaFunctionDelay : public ModifierLuaFunction
{
public:
    using ModifierLuaFunction::ModifierLuaFunction;

    int Tick(int ms) override;
};

} // namespace QV
