#include "engine/scene/modifiers/ModifierLuaFunction.h"

namespace QV
{

ModifierLuaFunction::ModifierLuaFunction(const LuaVar& function, const LuaVar& argument)
    : function(function), argument(argument)
{
}

ModifierPtr ModifierLuaFunction::Create(const LuaVar& function, const LuaVar& argument)
{
    return std::make_shared<ModifierLuaFunction>(function, argument);
}

LuaVar ModifierLuaFunction::Call() const
{
    return function.Call(argument);
}

} // namespace QV
