#include "engine/script/LuaStack.h"
#include "engine/script/LuaState.h"
#include "engine/script/LuaVar.h"

#include <algorithm>
#include <cmath>

// LuaVar as a table. Access is raw wherever that gives the same result, and a protected call only where a metamethod
// may run.

namespace QV
{

namespace
{

/// With a metatable on top of the stack: whether it is a class that remembers having no such name (see core.lua).
/// Most hooks that the game asks for are not there, and this saves the script call that would find that out.
bool IsKnownToBeAbsent(lua_State* thread, int key, const LuaVar& memberHoldersKey)
{
    memberHoldersKey.Push(thread);
    lua_rawget(thread, -2);
    if (!lua_istable(thread, -1))
        return false;
    lua_pushvalue(thread, key);
    lua_rawget(thread, -2);
    return lua_isboolean(thread, -1);
}

bool IsValidKey(const LuaVar& key)
{
    return !key.IsNil() && !(key.IsNumber() && std::isnan(key.ToNumber()));
}

} // namespace

/// The caller restores the stack.
LuaVar LuaVar::IndexWithPushedKey() const
{
    lua_State* thread = GetRawState();
    const int key = lua_gettop(thread);
    const int table = key + 1;
    Push(thread);
    lua_pushvalue(thread, key);
    lua_rawget(thread, table);
    if (!lua_isnil(thread, -1) || !lua_getmetatable(thread, table))
        return FromStack(state, thread, -1);
    if (IsKnownToBeAbsent(thread, key, state->helpers.memberHoldersKey))
        return LuaVar(state);

    state->helpers.errorHandler.Push(thread);
    const int handler = lua_gettop(thread);
    state->helpers.getField.Push(thread);
    lua_pushvalue(thread, table);
    lua_pushvalue(thread, key);
    if (lua_pcall(thread, 2, 1, handler) == 0)
        return FromStack(state, thread, -1);
    state->ReportError(TextAt(thread, -1));
    return LuaVar(state);
}

LuaVar LuaVar::GetExactField(std::string_view key) const
{
    return GetValue(MakeKey(state, key));
}

LuaVar LuaVar::GetField(LuaText key) const
{
    if (!IsTable())
        return LuaVar(state);

    LuaVar value = GetExactField(key);
    if (key.find('|') == key.npos)
        return value;
    for (std::size_t start = 0; value.IsNil() && start < key.size();)
    {
        const std::size_t end = std::min(key.find('|', start), key.size());
        if (end > start)
            value = GetExactField(key.substr(start, end - start));
        start = end + 1;
    }
    return value;
}

LuaVar LuaVar::GetAt(int index) const
{
    return GetValue(MakeNumber(state, index));
}

LuaVar LuaVar::GetValue(const LuaVar& key) const
{
    if (!IsTable())
        return LuaVar(state);
    const LuaStackGuard guard(GetRawState());
    key.Push(GetRawState());
    return IndexWithPushedKey();
}

LuaVar LuaVar::RawGet(LuaText key) const
{
    return RawGet(MakeKey(state, key));
}

LuaVar LuaVar::RawGet(const LuaVar& key) const
{
    if (!IsTable())
        return LuaVar(state);
    lua_State* thread = GetRawState();
    const LuaStackGuard guard(thread);
    Push(thread);
    key.Push(thread);
    lua_rawget(thread, -2);
    return FromStack(state, thread, -1);
}

utf8string LuaVar::Get(LuaText key, const char* fallback) const
{
    return Get(key, utf8string(fallback));
}

void LuaVar::SetValue(const LuaVar& key, const LuaVar& value) const
{
    if (GetMetatable().IsNil())
        RawSetValue(key, value);
    else
        state->helpers.setField(*this, key, value);
}

void LuaVar::RawSetValue(const LuaVar& key, const LuaVar& value) const
{
    if (!IsTable() || !IsValidKey(key))
        return;
    lua_State* thread = GetRawState();
    const LuaStackGuard guard(thread);
    Push(thread);
    key.Push(thread);
    value.Push(thread);
    lua_rawset(thread, -3);
}

int LuaVar::Length() const
{
    if (!IsTable() && !IsString())
        return 0;
    const LuaStackGuard guard(GetRawState());
    Push(GetRawState());
    return static_cast<int>(lua_objlen(GetRawState(), -1));
}

int LuaVar::CountPairs() const
{
    if (!IsTable())
        return 0;
    lua_State* thread = GetRawState();
    const LuaStackGuard guard(thread);
    Push(thread);
    int count = 0;
    for (lua_pushnil(thread); lua_next(thread, -2); lua_pop(thread, 1))
        ++count;
    return count;
}

std::vector<LuaVar> LuaVar::Items() const
{
    const int length = IsTable() ? Length() : 0;
    std::vector<LuaVar> items;
    items.reserve(length);
    for (int index = 1; index <= length; ++index)
        items.push_back(GetAt(index));
    return items;
}

LuaTableIterator LuaVar::begin() const
{
    return LuaTableIterator(*this);
}

LuaTableEnd LuaVar::end() const
{
    return {};
}

LuaIndexOrder LuaVar::InIndexOrder() const
{
    return {*this};
}

LuaTableRef LuaVar::operator[](LuaText key) const&
{
    return {*this, MakeKey(state, key)};
}

LuaTableRef LuaVar::operator[](int index) const&
{
    return {*this, MakeNumber(state, index)};
}

LuaTableRef LuaVar::operator[](const LuaVar& key) const&
{
    return {*this, key};
}

LuaTableRef LuaVar::operator[](LuaText key) &
{
    return (*this)[MakeKey(state, key)];
}

LuaTableRef LuaVar::operator[](int index) &
{
    return (*this)[MakeNumber(state, index)];
}

LuaTableRef LuaVar::operator[](const LuaVar& key) &
{
    return {*this, key, IsNil() ? this : nullptr};
}

LuaVar LuaVar::NewTable() const
{
    return MakeTable(state);
}

void LuaVar::MakeNewTable()
{
    *this = NewTable();
}

LuaVar& LuaVar::EnsureTable()
{
    if (!IsTable())
        MakeNewTable();
    return *this;
}

LuaVar LuaVar::AppendValue(LuaVar value) const
{
    SetValue(MakeNumber(state, Length() + 1), value);
    return value;
}

LuaVar LuaVar::AppendNewTable()
{
    return Append(NewTable());
}

LuaVar LuaVar::GetMetatable() const
{
    if (!IsTable())
        return LuaVar(state);
    lua_State* thread = GetRawState();
    const LuaStackGuard guard(thread);
    Push(thread);
    return lua_getmetatable(thread, -1) ? FromStack(state, thread, -1) : LuaVar(state);
}

void LuaVar::SetMetatable(const LuaVar& metatable) const
{
    if (!IsTable())
        return;
    lua_State* thread = GetRawState();
    const LuaStackGuard guard(thread);
    Push(thread);
    if (metatable.IsTable())
        metatable.Push(thread);
    else
        lua_pushnil(thread);
    lua_setmetatable(thread, -2);
}

LuaVar LuaVar::EnsureRawTable(const char* key) const
{
    if (!RawGet(key).IsTable())
        RawSet(key, NewTable());
    return RawGet(key);
}

LuaVar LuaVar::GetGetters() const
{
    return EnsureRawTable("__getters");
}

LuaVar LuaVar::GetSetters() const
{
    return EnsureRawTable("__setters");
}

LuaVar LuaVar::Copy(int depth) const
{
    if (depth == 0 || !IsTable() || RawGet(state->helpers.cppKey))
        return *this;
    return NewTable().CopyInto(*this, depth, true);
}

LuaVar& LuaVar::CopyInto(const LuaVar& source, int depth, bool overwrite)
{
    GetGlobals()["table"]["copy_into"](EnsureTable(), source, depth, overwrite, false);
    return *this;
}

} // namespace QV
