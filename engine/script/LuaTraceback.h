#pragma once

#include <string>
#include <string_view>

struct lua_State;

namespace QV
{

/// Turns every `[string "name"]` into `name`.
std::string ShortenChunkNames(std::string_view text);

/// Rewrites the "file:line:" of each line as "folder\file(line) :", the form that a debugger's output pane links.
std::string FormatTraceback(std::string_view traceback, std::string_view currentDir);

/// Writes the thread's formatted traceback to the debug output, and gives it.
std::string WriteTraceback(lua_State* thread, std::string_view message);

/// The message handler of every protected call: it gives the error's text followed by the traceback.
int LuaErrorHandler(lua_State* thread);

} // namespace QV
