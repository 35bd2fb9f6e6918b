#pragma once

#include "engine/scene/modifiers/ModifierInstant.h"
#include "engine/script/LuaVar.h"

namespace QV
{

/// Calls a script function once, with one argument, when it is reached.
class ModifierLuaFunction : public ModifierInstant
{
public:
    explicit ModifierLuaFunction(const LuaVar& function, const LuaVar& argument = {});

    static ModifierPtr Create(const LuaVar& function, const LuaVar& argument = {});

protected:
    void Act() override { Call(); }
    LuaVar Call() const;

private:
    LuaVar function;
    LuaVar argument;
};

} // namespace QV
