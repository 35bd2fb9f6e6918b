#pragma once

#include "engine/core/text/utf8string.h"

// Single code points: decoding, character classes and case. Malformed UTF-8 is decoded by its lead bytes, unchecked.

namespace QV
{

using CodePoints = QVVector<char32_t>;

/// The number of bytes in the sequence that this byte begins.
constexpr int Utf8SequenceLength(char leadByte)
{
    const auto byte = static_cast<unsigned char>(leadByte);
    return byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : byte < 0xF8 ? 4 : byte < 0xFC ? 5 : 6;
}

/// The whole sequence must be readable.
char32_t DecodeUtf8CodePoint(const char* sequence);

/// Takes the first code point off a text that is not empty: the way to walk a text once without allocating.
/// A sequence that is cut off gives 0.
char32_t TakeCodePoint(std::string_view& text);
/// A sequence that is cut off counts as one.
int CountCodePoints(std::string_view text);

void Utf8ToCodePoints(CodePoints& codePoints, std::string_view text);
void AppendUtf8CodePoints(CodePoints& codePoints, std::string_view text);
bool CodePointsContain(const CodePoints& codePoints, char32_t codePoint);
/// Removes the leading run of members of the set, and returns its length.
int RemoveLeadingCodePoints(CodePoints& codePoints, const CodePoints& set);

utf8string CodePointToString(char32_t codePoint);
/// By the tables of Unicode 5.0; a text, because one letter maps to two code points.
utf8string CodePointToLower(char32_t codePoint);
utf8string AsciiToLower(std::string_view text);

std::u16string Utf8ToWide(std::string_view text);
utf8string WideToUtf8(std::u16string_view text);
/// From Latin-1.
utf8string AnsiToUtf8(std::string_view bytes);

bool IsLineBreak(char32_t codePoint);
bool IsSpace(char32_t codePoint);
/// A space, a tab or a line break.
bool IsWhiteSpace(char32_t codePoint);
/// White space at which a line may break, so not the no-break spaces.
bool IsBreakingSpace(char32_t codePoint);
bool IsDash(char32_t codePoint);

} // namespace QV
