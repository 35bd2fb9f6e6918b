#include "engine/ui/controls/FireKey.h"

#include "engine/core/messages/MessageData.h"
#include "engine/core/text/CodePoints.h"
#include "engine/core/text/Format.h"

namespace QV
{

namespace
{

constexpr const char* CodePrefix = "#";
constexpr char32_t DeleteCharacter = 127;

/// Key messages carry no character for the special keys.
char32_t GetCharacter(const KeyStroke& stroke)
{
    return stroke.character != 0 ? stroke.character : KeyCodeToChar(stroke.keyCode);
}

} // namespace

FireKey::FireKey(char32_t character)
    : character(character), keyText(CodePointToLower(character == U'\r' ? U'\n' : character))
{
}

std::optional<FireKey> FireKey::Parse(const utf8string& text)
{
    const bool isCode = text.StartsWith(CodePrefix) && text.Length() > 1;
    const char32_t character = isCode ? StringToUInt(text) : text.CharAt(0);
    return character != 0 ? std::optional(FireKey(character)) : std::nullopt;
}

utf8string FireKey::Serialize() const
{
    const char32_t typed = character != 0 ? character : KeyCodeToChar(keyCode);
    return typed != 0 ? CodePrefix + FormatHex(static_cast<int>(typed)) : utf8string();
}

bool FireKey::Matches(const KeyStroke& stroke) const
{
    if (keyCode != KeyCode::None)
        return stroke.keyCode == keyCode;
    return !keyText.empty() && keyText == utf8string::FromCodePoint(GetCharacter(stroke));
}

bool FireKey::TypesCharacter(const KeyStroke& stroke)
{
    const char32_t typed = GetCharacter(stroke);
    return typed >= U' ' && typed != DeleteCharacter;
}

} // namespace QV
