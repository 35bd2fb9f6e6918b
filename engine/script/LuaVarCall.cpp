#include "engine/script/LuaStack.h"
#include "engine/script/LuaState.h"
#include "engine/script/LuaVar.h"

// LuaVar as a function, and the code that runs around a value.

namespace QV
{

namespace
{

LuaVar CollectResults(LuaState* state, int first)
{
    lua_State* thread = state->GetRawState();
    const int last = lua_gettop(thread);
    if (last <= first)
        return LuaVar::FromStack(state, thread, first);

    if (!lua_checkstack(thread, LUA_MINSTACK))
        return LuaVar(state);
    const LuaVar results = state->NewTable();
    results.Push(thread);
    for (int index = first; index <= last; ++index)
    {
        lua_pushvalue(thread, index);
        lua_rawseti(thread, -2, index - first + 1);
    }
    return results;
}

} // namespace

LuaVar LuaVar::PCall(std::initializer_list<LuaVar> arguments) const
{
    return PCall(std::span<const LuaVar>(arguments.begin(), arguments.size()));
}

LuaVar LuaVar::PCall(std::span<const LuaVar> arguments) const
{
    // The callee may destroy the object that holds this value.
    LuaState* const owner = state;
    if (IsNil() || !owner)
        return LuaVar(owner);

    lua_State* thread = owner->GetRawState();
    const int count = static_cast<int>(arguments.size());
    if (!lua_checkstack(thread, count + LUA_MINSTACK))
    {
        owner->ReportError("no room on the Lua stack for a call");
        return LuaVar(owner);
    }

    const LuaStackGuard guard(thread);
    const int handler = guard.GetHeight() + 1;
    owner->helpers.errorHandler.Push(thread);
    Push(thread);
    for (const LuaVar& argument : arguments)
        argument.Push(thread);

    if (lua_pcall(thread, count, LUA_MULTRET, handler) == 0)
        return CollectResults(owner, handler + 1);
    owner->ReportError(TextAt(thread, -1));
    return LuaVar(owner);
}

LuaVar LuaVar::RunWithSelf(LuaText code) const
{
    if (!state)
        return {};
    const std::string wrapper = "local _wrapper_func = function(self)\t" + std::string(code) +
                                "\nend return function(self) return (_wrapper_func(self)) end";
    return state->RunString(wrapper).Call(*this);
}

void LuaVar::ImportFunctionField(const LuaVar& source, LuaText key) const
{
    LuaVar function = source.RawGet(key);
    if (function.IsString())
        function = source.state->RunString("return " + function.ToString());
    if (function.IsCallable())
        RawSet(key, function);
}

LuaVar LuaVar::Serialize(LuaText name, LuaText path, bool scramble) const
{
    return state ? state->SerializeTable(*this, name, path, scramble) : LuaVar();
}

} // namespace QV
