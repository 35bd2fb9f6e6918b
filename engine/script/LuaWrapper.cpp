#include "engine/core/Log.h"
#include "engine/script/LuaStack.h"
#include "engine/script/LuaState.h"
#include "engine/script/LuaTraceback.h"
#include "engine/script/LuaVar.h"

#include <cstring>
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

/// `Count` is the room for arguments: most calls have one at most, and should not pay for more.
template <int Count>
int Invoke(const Binding& binding, lua_State* thread)
{
    using Outcome = LuaWrapperBase::Outcome;
    LuaWrapperBase& wrapper = *binding.wrapper;
    ArrangeArguments(thread, wrapper.parameterCount);

    const int first = wrapper.isMethod ? 2 : 1;
    LuaVar arguments[Count] = {LuaVar::FromStack(binding.state, thread, first)};
    for (int index = first + 1; index <= wrapper.parameterCount; ++index)
        arguments[index - first] = LuaVar::FromStack(binding.state, thread, index);

    void* self = wrapper.isMethod ? wrapper.FindSelf(ReadSelf(binding.state, thread)) : nullptr;
    LuaWrapperBase::Invocation invocation{binding.state, self, arguments, {}};
    const Outcome outcome = wrapper.isMethod && !self ? Outcome::Rejected : wrapper.Call(invocation);
    if (outcome == Outcome::Rejected)
        WarnOfRejectedCall(thread);
    if (outcome != Outcome::Result)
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
        const int argumentCount = binding->wrapper->parameterCount - binding->wrapper->isMethod;
        return argumentCount <= 1 ? Invoke<1>(*binding, thread)
                                  : Invoke<LuaWrapperBase::kMaxParameters>(*binding, thread);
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

// A dynamic_cast through several bases costs as much as the rest of a call. Its result depends only on the virtual
// table that the object's first word points to, so the offset is reused while that stays the same.
void* LuaWrapperBase::FindSelf(Interface* object)
{
    if (!object)
        return nullptr;
    char* const address = reinterpret_cast<char*>(object);
    const void* virtualTable = nullptr;
    std::memcpy(&virtualTable, address, sizeof virtualTable);

    if (virtualTable != castVirtualTable)
    {
        void* self = CastSelf(object);
        if (!self)
            return nullptr;
        castVirtualTable = virtualTable;
        castOffset = static_cast<char*>(self) - address;
    }
    return address + castOffset;
}

LuaVar LuaWrapperBase::MakeFunction(LuaState* state, LuaWrapperBase* wrapper)
{
    std::unique_ptr<LuaWrapperBase> owned(wrapper);
    state = state ? state : LuaState::GetCurrent();
    if (!state)
        return {};

    lua_State* thread = state->GetRawState();
    LuaVar& metatable = state->helpers.wrapperMetatable;
    if (metatable.IsNil())
    {
        LuaVar finalizer(state);
        state->RunCollecting([&] {
            lua_pushcfunction(thread, LuaWrapperGcHandler);
            finalizer = LuaVar::FromStack(state, thread, -1);
            lua_pop(thread, 1);
        });
        metatable["__gc"] = finalizer;
    }

    LuaVar function(state);
    state->RunCollecting([&] {
        auto* binding = new (lua_newuserdata(thread, sizeof(Binding))) Binding{state, nullptr};
        metatable.Push(thread);
        lua_setmetatable(thread, -2);
        state->helpers.cppKey.Push(thread);
        lua_pushcclosure(thread, LuaWrapperCallHandler, 2);
        // Only a finished function owns the wrapper: a binding left over from an attempt that failed owns nothing.
        binding->wrapper = owned.release();
        function = LuaVar::FromStack(state, thread, -1);
        lua_pop(thread, 1);
    });
    return function;
}

} // namespace QV
