#include "engine/core/Log.h"
#include "engine/core/SystemServices.h"
#include "engine/script/LuaChunk.h"
#include "engine/script/LuaStack.h"
#include "engine/script/LuaState.h"
#include "engine/script/LuaTraceback.h"

#include <filesystem>

// The globals and engine functions that every script finds.

namespace QV
{

namespace
{

int PrintToLog(lua_State* thread)
{
    std::string line;
    const int count = lua_gettop(thread);
    for (int index = 1; index <= count; ++index)
    {
        lua_getglobal(thread, "tostring");
        lua_pushvalue(thread, index);
        lua_call(thread, 1, 1);
        const char* text = lua_tostring(thread, -1);
        line += index > 1 ? "\t" : "";
        line += text ? text : "NULL";
        lua_pop(thread, 1);
    }
    LogAt(__FILE__, "QV::LuaState::PrintToLog", __LINE__, Log::Info | Log::NoPrefix | Log::NoLineEnd, "%s\n",
          line.c_str());
    return 0;
}

int AlertHandler(lua_State* thread)
{
    WriteTraceback(thread, "\r\n");
    return 0;
}

// The library's own loaders stumble over a byte-order mark; these three stand in for them.

int PushChunkOrError(lua_State* thread, std::string_view code, const char* name)
{
    code = SkipByteOrderMark(code);
    if (luaL_loadbuffer(thread, code.data(), code.size(), name) == 0)
        return 1;
    lua_pushnil(thread);
    lua_insert(thread, -2);
    return 2;
}

int LoadString(lua_State* thread)
{
    const char* code = luaL_checkstring(thread, 1);
    return PushChunkOrError(thread, TextAt(thread, 1), luaL_optstring(thread, 2, code));
}

int LoadFile(lua_State* thread)
{
    const std::string name = luaL_checkstring(thread, 1);
    std::optional<std::string> code = ReadPlainFile(name);
    if (!code)
    {
        lua_pushnil(thread);
        PushText(thread, "cannot open " + name);
        return 2;
    }
    if (code->starts_with('#'))
        code->erase(0, code->find('\n'));
    return PushChunkOrError(thread, *code, ("@" + name).c_str());
}

int DoFile(lua_State* thread)
{
    lua_settop(thread, 1);
    if (LoadFile(thread) != 1)
        return lua_error(thread);
    lua_call(thread, 0, LUA_MULTRET);
    return lua_gettop(thread) - 1;
}

MessageBoxAnswer ShowScriptMessage(const LuaVar& message)
{
    utf8string text;
    utf8string title = "Lua message";
    if (!message.TryGet(text) && !message.Read("msg", text))
        message.ReadAt(1, text);
    if (!message.Read("head", title))
        message.ReadAt(2, title);
    const MessageBoxStyle style = message.GetEnumField(
        "style", {"ok", "ok_cancel", "yes_no", "yes_no_cancel", "abort_retry_ignore"}, MessageBoxStyle::Ok);
    return ShowMessageBox(text, title, style);
}

void CreateFilePath(const utf8string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path.str()).parent_path();
    std::error_code error;
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    if (error)
        QV_LOG_ERROR("Couldn't create the folder '%s': %s", folder.c_str(), error.message().c_str());
}

} // namespace

void LuaState::DefineGlobals()
{
    lua_register(interpreter, "_ALERT", AlertHandler);
    lua_register(interpreter, "print", PrintToLog);
    lua_register(interpreter, "loadstring", LoadString);
    lua_register(interpreter, "loadfile", LoadFile);
    lua_register(interpreter, "dofile", DoFile);
    lua_pushlightuserdata(interpreter, this);
    lua_getglobal(interpreter, "collectgarbage");
    lua_pushcclosure(interpreter, CollectGarbageForScript, 2);
    lua_setglobal(interpreter, "collectgarbage");
    lua_pushlightuserdata(interpreter, nullptr);
    lua_setglobal(interpreter, "null");

    const auto doNothing = [] {};
    const LuaVar globals = GetGlobals();
    globals["isDebug"] = false;
    globals["Windows"] = true;
    globals["allowBreakHere"] = doNothing;
    globals["breakHere"] = doNothing;

    const LuaVar engine = GetEngineTable();
    engine["messageBox"] = ShowScriptMessage;
    engine["loadfile"] = [this](const LuaVar& name) { return RunFile(name.ToStringView()); };
    engine["traceback"] = [this] { return DumpStack(); };
    engine["errorFunction"] = doNothing;
    engine["create_file_path"] = CreateFilePath;
}

} // namespace QV
