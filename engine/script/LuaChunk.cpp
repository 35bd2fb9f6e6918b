#include "engine/script/LuaChunk.h"

#include "engine/core/Scrambler.h"
#include "engine/script/LuaStack.h"
#include "engine/script/LuaState.h"

#include <filesystem>
#include <fstream>

namespace QV
{

namespace
{

LuaChunk CompileOnce(LuaState* state, std::string_view code, const std::string& name, bool allowBytecode)
{
    code = SkipByteOrderMark(code);
    if (!allowBytecode && code.starts_with(LUA_SIGNATURE[0]))
        return {LuaVar(state), name + ": precompiled code is not accepted here"};

    lua_State* thread = state->GetRawState();
    const LuaStackGuard guard(thread);
    int status = 0;
    // Compiling is protected, and only a script's finalizer, run by a collection step, fails it at run time.
    while ((status = luaL_loadbuffer(thread, code.data(), code.size(), name.c_str())) == LUA_ERRRUN)
    {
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
    LuaChunk plain = CompileOnce(state, code, name, options.allowBytecode);
    if (plain.function || !options.allowUnscramble)
        return plain;

    Scramble(code);
    LuaChunk unscrambled = CompileOnce(state, code, name + options.unscrambledSuffix, options.allowBytecode);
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

std::optional<std::string> ReadPlainFile(LuaText path)
{
    const std::string name(path);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(name, error);
    if (error)
        return std::nullopt;

    std::string bytes(size, '\0');
    std::ifstream file(name, std::ios::binary);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

} // namespace QV
