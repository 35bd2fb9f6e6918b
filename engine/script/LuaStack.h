#pragma once

// The stack-level tools of engine/script. Nothing outside this folder needs Lua's headers.

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <string>
#include <string_view>

namespace QV
{

/// Puts the stack back to its height at the end of the scope.
class LuaStackGuard
{
public:
    explicit LuaStackGuard(lua_State* thread) : thread(thread), height(lua_gettop(thread)) {}
    LuaStackGuard(const LuaStackGuard&) = delete;
    LuaStackGuard& operator=(const LuaStackGuard&) = delete;
    ~LuaStackGuard() { lua_settop(thread, height); }

    int GetHeight() const { return height; }

private:
    lua_State* thread;
    int height;
};

inline void PushText(lua_State* thread, std::string_view text)
{
    lua_pushlstring(thread, text.empty() ? "" : text.data(), text.size());
}

/// The string or number at the index; empty for other values.
inline std::string_view TextAt(lua_State* thread, int index)
{
    std::size_t size = 0;
    const char* text = lua_tolstring(thread, index, &size);
    return text ? std::string_view(text, size) : std::string_view();
}

} // namespace QV
