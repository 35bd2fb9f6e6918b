#include "engine/script/LuaVar.h"

#include "engine/core/Numeric.h"
#include "engine/core/SharedFromThis.h"
#include "engine/core/text/Format.h"
#include "engine/script/LuaObject.h"
#include "engine/script/LuaStack.h"
#include "engine/script/LuaState.h"

#include <cstdlib>
#include <utility>

// Holding, converting and comparing values. Tables are in LuaVarTable.cpp, calls in LuaVarCall.cpp.

namespace QV
{

namespace
{

constexpr int kMaxCallableDepth = 16;

LuaState* OrCurrent(LuaState* state)
{
    return state ? state : LuaState::GetCurrent();
}

LuaVar CppFieldOrSelf(const LuaVar& value)
{
    return value.IsTable() ? value.GetField("__cpp") : value;
}

void* AddressOf(const LuaVar& lightUserData)
{
    lua_State* thread = lightUserData.GetState()->GetRawState();
    const LuaStackGuard guard(thread);
    lightUserData.Push(thread);
    return lua_touserdata(thread, -1);
}

std::string TableToDebugString(const LuaVar& table, const std::string& indent)
{
    const std::string inner = indent + "\t";
    std::string text = "{\n";
    for (const auto& [key, value] : table)
    {
        text += inner + (key.IsTable() ? "{table}" : key.ToDebugString(inner).str()) + " = ";
        text += value.IsTable() && !indent.empty() ? "{..table..}" : value.ToDebugString(inner).str();
        text += "\n";
    }
    return text + indent + "}";
}

} // namespace

LuaVar::LuaVar(const LuaVar& other) : state(other.state), number(other.number), type(other.type)
{
    if (other.ref > 0)
    {
        other.Push(GetRawState());
        ref = luaL_ref(GetRawState(), LUA_REGISTRYINDEX);
    }
}

LuaVar::LuaVar(LuaVar&& other) noexcept
    : state(other.state), number(other.number), ref(std::exchange(other.ref, 0)),
      type(std::exchange(other.type, Type::Nil))
{
}

LuaVar& LuaVar::operator=(const LuaVar& other) &
{
    return *this = LuaVar(other);
}

LuaVar& LuaVar::operator=(LuaVar&& other) & noexcept
{
    if (this == &other)
        return *this;
    Release();
    if (other.state)
        state = other.state;
    number = other.number;
    ref = std::exchange(other.ref, 0);
    type = std::exchange(other.type, Type::Nil);
    return *this;
}

void LuaVar::Release()
{
    // The state's own values outlast its interpreter.
    if (ref > 0 && GetRawState())
        luaL_unref(GetRawState(), LUA_REGISTRYINDEX, ref);
    ref = 0;
    type = Type::Nil;
}

lua_State* LuaVar::GetRawState() const
{
    return state->GetRawState();
}

LuaVar LuaVar::FromStack(LuaState* state, lua_State* thread, int index)
{
    const int luaType = lua_type(thread, index);
    switch (luaType)
    {
    case LUA_TNONE:
    case LUA_TNIL:
        return LuaVar(state);
    case LUA_TBOOLEAN:
        return MakeBool(state, lua_toboolean(thread, index));
    case LUA_TNUMBER:
        return MakeNumber(state, lua_tonumber(thread, index));
    default:
        LuaVar value(state, static_cast<Type>(luaType), 0);
        lua_pushvalue(thread, index);
        value.ref = luaL_ref(thread, LUA_REGISTRYINDEX);
        return value;
    }
}

LuaVar LuaVar::PopFromStack(LuaState* state)
{
    LuaVar value = FromStack(state, state->GetRawState(), -1);
    lua_pop(state->GetRawState(), 1);
    return value;
}

void LuaVar::Push(lua_State* thread) const
{
    if (ref > 0)
        lua_rawgeti(thread, LUA_REGISTRYINDEX, ref);
    else if (IsNumber())
        lua_pushnumber(thread, number);
    else if (IsBool())
        lua_pushboolean(thread, number != 0);
    else
        lua_pushnil(thread);
}

LuaVar LuaVar::MakeString(LuaState* state, LuaText text)
{
    state = OrCurrent(state);
    if (!state)
        return {};
    LuaVar value(state);
    state->RunCollecting([&] {
        PushText(state->GetRawState(), text);
        value = PopFromStack(state);
    });
    return value;
}

LuaVar LuaVar::MakeKey(LuaState* state, LuaText name)
{
    state = OrCurrent(state);
    return state ? state->GetKey(name) : LuaVar();
}

LuaVar LuaVar::MakeTable(LuaState* state)
{
    state = OrCurrent(state);
    if (!state)
        return {};
    return state->TakeNewTable();
}

LuaVar LuaVar::MakeObject(LuaState* state, const Interface* object)
{
    state = OrCurrent(state);
    if (!state || !object)
        return LuaVar(state);
    if (const auto* scriptable = dynamic_cast<const LuaObject*>(object))
        return scriptable->GetLuaTable();
    lua_pushlightuserdata(state->GetRawState(), object->Publish());
    return PopFromStack(state);
}

LuaVar LuaDetail::TableOf(LuaState* state, const LuaObject* object)
{
    return object ? object->GetLuaTable() : LuaVar(state);
}

LuaVar LuaVar::GetGlobals() const
{
    LuaState* owner = OrCurrent(state);
    return owner ? owner->GetGlobals() : LuaVar();
}

const char* LuaVar::TypeName() const
{
    static constexpr const char* names[] = {"nil",   "boolean",  "light user data", "number", "string",
                                            "table", "function", "user data",       "thread"};
    return names[static_cast<int>(type)];
}

bool LuaVar::IsCFunction() const
{
    if (!IsFunction())
        return false;
    const LuaStackGuard guard(GetRawState());
    Push(GetRawState());
    return lua_iscfunction(GetRawState(), -1);
}

bool LuaVar::IsCallable() const
{
    if (!IsTable())
        return IsFunction();
    LuaVar callee = *this;
    for (int depth = 0; depth < kMaxCallableDepth && callee.IsTable(); ++depth)
        callee = callee.GetMetatable().RawGet("__call");
    return callee.IsFunction();
}

bool LuaVar::IsArray() const
{
    return IsTable() && GetGlobals()["table"]["is_array"](*this).ToBool();
}

double LuaVar::StringToNumber() const
{
    if (!IsString())
        return 0;
    const LuaStackGuard guard(GetRawState());
    Push(GetRawState());
    return lua_tonumber(GetRawState(), -1);
}

int LuaVar::ToInt() const
{
    return Truncate<int>(ToNumber());
}

std::int64_t LuaVar::ToInt64() const
{
    return Truncate<std::int64_t>(ToNumber());
}

std::uint64_t LuaVar::ToUInt64() const
{
    return Truncate<std::uint64_t>(ToNumber());
}

utf8string LuaVar::ToString() const
{
    return IsNumber() ? Format(LUA_NUMBER_FMT, number) : utf8string(ToStringView());
}

std::string_view LuaVar::ToStringView() const
{
    if (!IsString())
        return "";
    const LuaStackGuard guard(GetRawState());
    Push(GetRawState());
    return TextAt(GetRawState(), -1);
}

bool LuaVar::AsBool() const
{
    return IsBool() || IsNumber() ? number != 0 : ToStringView() == "true";
}

double LuaVar::AsNumber() const
{
    // Lua's strings end in a zero byte.
    return IsBool() || IsNumber() ? number : std::strtod(ToStringView().data(), nullptr);
}

utf8string LuaVar::AsString() const
{
    if (IsBool())
        return ToBool() ? "true" : "false";
    constexpr int decimals = 6;
    return IsNumber() ? FormatFloat(number, decimals, true) : utf8string(ToStringView());
}

Interface* LuaVar::ToCppObject() const
{
    const LuaVar address = CppFieldOrSelf(*this);
    return address.IsLightUserData() ? Interface::FindPublished(AddressOf(address)) : nullptr;
}

bool LuaVar::IsNullObject() const
{
    const LuaVar address = CppFieldOrSelf(*this);
    return address.IsLightUserData() && !AddressOf(address);
}

std::shared_ptr<void> LuaVar::GetSharedOwner() const
{
    return SharedFrom(ToObject<MultiInheritSharedFromThis>());
}

bool LuaVar::RawEquals(const LuaVar& other) const
{
    if (type != other.type)
        return false;
    if (ref <= 0)
        return IsNil() || number == other.number;
    const LuaStackGuard guard(GetRawState());
    Push(GetRawState());
    other.Push(GetRawState());
    return lua_rawequal(GetRawState(), -1, -2);
}

bool LuaVar::operator==(const LuaVar& other) const
{
    if (RawEquals(other))
        return true;
    const bool mayHaveMetamethod = type == other.type && (IsTable() || type == Type::UserData);
    return mayHaveMetamethod && state->helpers.equal(*this, other).ToBool();
}

utf8string LuaVar::ToDebugString(LuaText indent) const
{
    switch (type)
    {
    case Type::Bool:
        return AsString();
    case Type::Number:
        return DoubleToString(number);
    case Type::String:
        return "\"" + ToString() + "\"";
    case Type::Function:
        return IsCFunction() ? "<C function>" : "<Lua function>";
    case Type::Table:
        return TableToDebugString(*this, std::string(indent));
    default:
        return std::string("<") + TypeName() + ">";
    }
}

} // namespace QV
