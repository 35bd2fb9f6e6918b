#pragma once

#include "engine/core/messages/KeyCode.h"
#include "engine/core/text/utf8string.h"

#include <optional>

namespace QV
{

struct KeyStroke;

/// A key that presses a button, named either by its engine code or by the character that it types.
class FireKey
{
public:
    FireKey(KeyCode keyCode) : keyCode(keyCode) {}
    /// A letter stands for its lower-case form. Both line-end characters stand for Return.
    explicit FireKey(char32_t character);

    /// Reads a character, or "#" and its code point in hexadecimal.
    static std::optional<FireKey> Parse(const utf8string& text);
    /// The form that Parse reads; empty for a key that types nothing.
    utf8string Serialize() const;

    bool Matches(const KeyStroke& stroke) const;

    /// Whether a press of this key also arrives as a character message.
    static bool TypesCharacter(const KeyStroke& stroke);

private:
    KeyCode keyCode = KeyCode::None;
    char32_t character = 0;
    utf8string keyText;
};

} // namespace QV
