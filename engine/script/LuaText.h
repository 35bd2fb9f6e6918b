#pragma once

#include "engine/core/text/utf8string.h"

#include <string>
#include <string_view>

namespace QV
{

/// A text parameter (a key, a name, a piece of code) that accepts every kind of string without copying it.
/// It only borrows the characters: never store one. A null pointer is the empty text.
class LuaText : public std::string_view
{
public:
    LuaText(const char* text) : std::string_view(text ? text : "") {}
    LuaText(std::string_view text) : std::string_view(text) {}
    LuaText(const std::string& text) : std::string_view(text) {}
    LuaText(const utf8string& text) : std::string_view(text.str()) {}
};

} // namespace QV
