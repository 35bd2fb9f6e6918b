#include "engine/script/LuaChunk.h"

#include "engine/core/Log.h"
#include "engine/core/Scrambler.h"
#include "engine/script/LuaStack.h"
#include "engine/script/LuaState.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace QV
{

namespace
{

/// What Lua 5.1 says when a chunk needs more than its compiler allows.
bool IsCompilerLimit(std::string_view error)
{
    constexpr std::string_view limits[] = {"constant table overflow", "code size overflow", "too many local variables",
                                           "table overflow", "memory allocation error: block too big"};
    return std::ranges::find(limits, error) != std::end(limits);
}

LuaChunk CompileOnce(LuaState* state, std::string_view code, const std::string& name, const LuaChunk::Options& options)
{
    code = SkipByteOrderMark(code);
    if (!options.allowBytecode && code.starts_with(LUA_SIGNATURE[0]))
        return {LuaVar(state), name + ": precompiled code is not accepted here"};

    lua_State* thread = state->GetRawState();
    const LuaStackGuard guard(thread);
    int status = 0;
    // Compiling is protected, and fails at run time when a script's finalizer, run by a collection step, fails; the
    // next attempt goes on without it. Only the compiler's own limits are run-time errors of the chunk itself.
    for (;;)
    {
        status = luaL_loadbuffer(thread, code.data(), code.size(), name.c_str());
        if (status != LUA_ERRRUN || IsCompilerLimit(TextAt(thread, -1)))
            break;
        state->ReportError(TextAt(thread, -1));
        lua_pop(thread, 1);
    }
    if (status != 0)
        return {LuaVar(state), std::string(TextAt(thread, -1))};
    return {LuaVar::FromStack(state, thread, -1), {}};
}

void Scramble(std::string& code)
{
    ScrambleBuffer(code.data(), 0, static_cast<std::int64_t>(code.size()));
}

} // namespace

LuaChunk LuaChunk::Compile(LuaState* state, std::string& code, const std::string& name, const Options& options)
{
    LuaChunk plain = CompileOnce(state, code, name, options);
    if (plain.function || !options.allowUnscramble)
        return plain;

    Scramble(code);
    LuaChunk unscrambled = CompileOnce(state, code, name + options.unscrambledSuffix, options);
    if (unscrambled.function)
        return unscrambled;
    Scramble(code);
    return plain;
}

std::string_view SkipByteOrderMark(std::string_view code)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return code.starts_with(mark) ? code.substr(mark.size()) : code;
}

std::optional<std::string> ReadPlainFile(LuaText path, std::uintmax_t maxBytes)
{
    const std::string name(path);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(name, error);
    if (error)
        return std::nullopt;
    if (size > maxBytes)
    {
        QV_LOG_ERROR("'%s' is not read: it holds %ju bytes, more than the %ju that it may hold.", name.c_str(), size,
                     maxBytes);
        return std::nullopt;
    }

    std::string bytes(size, '\0');
    std::ifstream file(name, std::ios::binary);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

} // namespace QV
