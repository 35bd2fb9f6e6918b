#pragma once

#include <string_view>

// Where a line may break in the scripts that are written without spaces.

namespace QV
{

enum class ScriptClass
{
    Chinese = 0,
    Korean = 3,
    Japanese = 4,
    Thai = 5,
    Vietnamese = 6,
    Other = 7,
};

bool IsLatinCharacter(char32_t codePoint);
/// Ideographs count as Chinese.
ScriptClass GetScriptClass(char32_t codePoint);
/// The class of the first code point that has one.
ScriptClass GetTextScriptClass(std::string_view text);

/// True for Chinese, Korean and Japanese, where CanBreakBetween decides instead of spaces and dashes.
bool BreaksBetweenCharacters(ScriptClass script);

/// Whether a line may end after `current`. `next` is 0 at the end of the text, where it always may.
bool CanBreakBetween(ScriptClass script, char32_t current, char32_t next);

} // namespace QV
