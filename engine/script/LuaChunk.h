#pragma once

#include "engine/script/LuaVar.h"

#include <cstdint>
#include <optional>
#include <string>

namespace QV
{

/// A compiled chunk, or why there is none.
struct LuaChunk
{
    struct Options
    {
        /// Lua does not verify bytecode, so only the game's own script files may hold it.
        bool allowBytecode = false;
        /// After a syntax error the code is unscrambled in place and compiled again. If that fails too, it is put back.
        bool allowUnscramble = true;
        /// Added to the chunk's name for that second attempt.
        const char* unscrambledSuffix = "";
    };

    /// A leading byte-order mark is skipped.
    static LuaChunk Compile(LuaState* state, std::string& code, const std::string& name, const Options& options);

    LuaVar function;
    std::string error;
};

std::string_view SkipByteOrderMark(std::string_view code);

/// Far more than any script of the game holds.
inline constexpr std::uintmax_t kMaxPlainFileBytes = std::uintmax_t{64} << 20;

/// The bytes of a file on disk; nothing when it cannot be read. A file of more than `maxBytes` is refused by its size
/// before any of it is read, and the log says so.
std::optional<std::string> ReadPlainFile(LuaText path, std::uintmax_t maxBytes = kMaxPlainFileBytes);

} // namespace QV
