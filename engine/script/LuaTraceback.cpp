#include "engine/script/LuaTraceback.h"

#include "engine/core/Log.h"
#include "engine/script/LuaStack.h"

#include <filesystem>
#include <optional>

namespace QV
{

namespace
{

constexpr std::string_view kNoTraceback = "<no traceback available>\n";

std::optional<std::string> CallDebugTraceback(lua_State* thread, std::string_view message)
{
    const LuaStackGuard guard(thread);
    lua_pushliteral(thread, "debug");
    lua_rawget(thread, LUA_GLOBALSINDEX);
    if (!lua_istable(thread, -1))
        return std::nullopt;
    lua_pushliteral(thread, "traceback");
    lua_rawget(thread, -2);
    PushText(thread, message);
    lua_pushinteger(thread, 1);
    if (lua_pcall(thread, 2, 1, 0) != 0)
        return std::nullopt;
    return std::string(TextAt(thread, -1));
}

std::string FormatLine(utf8string piece, std::string_view currentDir)
{
    piece.Trim();
    piece.Replace("/", "\\");
    const std::string& line = piece.str();

    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos || line[first + 1] == '\\')
        return line;
    return std::string(currentDir) + "\\" + ShortenChunkNames(line.substr(0, first)) + "(" +
           line.substr(first + 1, second - first - 1) + ") :" + line.substr(second + 1);
}

} // namespace

std::string ShortenChunkNames(std::string_view text)
{
    constexpr std::string_view opening = "[string \"";
    constexpr std::string_view closing = "\"]";

    std::string result(text);
    for (std::size_t start = result.find(opening); start != std::string::npos; start = result.find(opening, start))
    {
        const std::size_t end = result.find(closing, start + opening.size());
        if (end == std::string::npos)
            break;
        result.erase(end, closing.size());
        result.erase(start, opening.size());
    }
    return result;
}

std::string FormatTraceback(std::string_view traceback, std::string_view currentDir)
{
    std::string output;
    for (const utf8string& piece : utf8string(traceback).Split("\n"))
        output += "\n" + FormatLine(piece, currentDir);
    return output;
}

std::string WriteTraceback(lua_State* thread, std::string_view message)
{
    const std::optional<std::string> traceback = CallDebugTraceback(thread, message);
    if (!traceback)
        return std::string(kNoTraceback);

    std::error_code ignored;
    const std::string output = FormatTraceback(*traceback, std::filesystem::current_path(ignored).string());
    DebugOutput(output + "\n");
    return output;
}

int LuaErrorHandler(lua_State* thread)
{
    const std::string message = lua_isstring(thread, 1)
                                    ? std::string(TextAt(thread, 1))
                                    : std::string("(the error is a ") + luaL_typename(thread, 1) + " value)";
    WriteTraceback(thread, "\r\n");
    PushText(thread, CallDebugTraceback(thread, message).value_or(message));
    return 1;
}

} // namespace QV
