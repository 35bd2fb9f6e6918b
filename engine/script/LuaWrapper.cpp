#include "engine/core/Log.h"
#include "engine/script/LuaStack.h"
#include "engine/script/LuaState.h"
#include "engine/script/LuaTraceback.h"
#include "engine/script/LuaVar.h"

#include <exception>

namespace QV
{

namespace
{

/// The userdata that a bound function has as its first upvalue. The second is the string "__cpp".
struct Binding
{
    LuaState* state;
    LuaWrapperBase* wrapper;
};

/// Replaces everything after the first argument with one array.
void PackSurplusArguments(lua_State* thread)
{
    const int count = lua_gettop(thread) - 1;
    lua_createtable(thread, count, 0);
    lua_insert(thread, 2);
    for (int index = count; index >= 1; --index)
        lua_rawseti(thread, 2, index);
}

void ArrangeArguments(lua_State* thread, int parameterCount)
{
    const int given = lua_gettop(thread);
    if (parameterCount == 2 && given > 2 && lua_istable(thread, 1))
        PackSurplusArguments(thread);
    else if (parameterCount > 2 && given < parameterCount)
        lua_settop(thread, 0);
}

Interface* ReadSelf(LuaState* state, lua_State* thread)
{
    if (lua_istable(thread, 1))
    {
        lua_pushvalue(thread, lua_upvalueindex(2));
        lua_rawget(thread, 1);
        void* address = lua_touserdata(thread, -1);
        lua_pop(thread, 1);
        if (address)
            return Interface::FindPublished(address);
    }
    return LuaVar::FromStack(state, thread, 1).ToCppObject();
}

void WarnOfRejectedCall(lua_State* thread)
{
    lua_Debug call{};
    const bool isNamed = lua_getstack(thread, 0, &call) && lua_getinfo(thread, "n", &call) && call.name;
    luaL_where(thread, 1);
    QV_LOG_WARNING("%scall of '%s' ignored: too few arguments, or an object that is deleted or of another class",
                   ShortenChunkNames(TextAt(thread, -1)).c_str(), isNamed ? call.name : "?");
}

int Invoke(const Binding& binding, lua_State* thread)
{
    LuaWrapperBase& wrapper = *binding.wrapper;
    ArrangeArguments(thread, wrapper.parameterCount);

    LuaVar arguments[LuaWrapperBase::kMaxParameters];
    const int first = wrapper.isMethod ? 2 : 1;
    for (int index = first; index <= wrapper.parameterCount; ++index)
        arguments[index - first] = LuaVar::FromStack(binding.state, thread, index);

    Interface* self = wrapper.isMethod ? ReadSelf(binding.state, thread) : nullptr;
    LuaWrapperBase::Invocation invocation{binding.state, self, arguments, {}};
    const LuaWrapperBase::Outcome outcome = wrapper.Call(invocation);
    if (outcome == LuaWrapperBase::Outcome::Rejected)
        WarnOfRejectedCall(thread);
    if (outcome != LuaWrapperBase::Outcome::Result)
        return 0;
    invocation.result.Push(thread);
    return 1;
}

int LuaWrapperCallHandler(lua_State* thread)
{
    const auto* binding = static_cast<Binding*>(lua_touserdata(thread, lua_upvalueindex(1)));
    // A finalizer may call a function that has been finalized before it.
    if (!binding->wrapper)
        return 0;
    try
    {
        return Invoke(*binding, thread);
    }
    catch (const std::exception& exception)
    {
        return luaL_error(thread, "native exception: %s", exception.what());
    }
}

int LuaWrapperGcHandler(lua_State* thread)
{
    delete std::exchange(static_cast<Binding*>(lua_touserdata(thread, 1))->wrapper, nullptr);
    return 0;
}

} // namespace

LuaWrapperBase::~LuaWrapperBase() = default;

LuaVar LuaWrapperBase::MakeFunction(LuaState* state, LuaWrapperBase* wrapper)
{
    std::unique_ptr<LuaWrapperBase> owned(wrapper);
    state = state ? state : LuaState::GetCurrent();
    if (!state)
        return {};

    lua_State* thread = state->GetRawState();
    const LuaStackGuard guard(thread);
    LuaVar& metatable = state->helpers.wrapperMetatable;
    if (metatable.IsNil())
    {
        lua_pushcfunction(thread, LuaWrapperGcHandler);
        metatable["__gc"] = LuaVar::FromStack(state, thread, -1);
    }

    new (lua_newuserdata(thread, sizeof(Binding))) Binding{state, owned.release()};
    metatable.Push(thread);
    lua_setmetatable(thread, -2);
    state->helpers.cppKey.Push(thread);
    lua_pushcclosure(thread, LuaWrapperCallHandler, 2);
    return LuaVar::FromStack(state, thread, -1);
}

} // namespace QV
