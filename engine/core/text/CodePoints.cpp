#include "engine/core/text/CodePoints.h"

#include "engine/core/text/CodePointRange.h"

namespace QV
{

namespace
{

constexpr CodePointRange LineBreaks[] = {0x000A, 0x000D, 0x2028, 0x2029};
constexpr CodePointRange Spaces[] = {0x0020, 0x00A0, {0x2000, 0x200B}, 0x202F, 0x205F, 0x3000};
constexpr CodePointRange NoBreakSpaces[] = {0x00A0, 0x202F};
constexpr CodePointRange Dashes[] = {0x002D, 0x00AD, 0x058A, 0x05BE, 0x1806, {0x2010, 0x2015}, 0x2E17, 0x2E1A,
                                     0x301C, 0x3030, 0x30A0, 0xFE31, 0xFE32, 0xFE58,           0xFE63, 0xFF0D};

// UTF-16 writes a code point from FirstPaired on as two units of ten bits each.
constexpr char32_t FirstPaired = 0x10000;
constexpr CodePointRange HighSurrogates{0xD800, 0xDBFF};
constexpr CodePointRange LowSurrogates{0xDC00, 0xDFFF};
constexpr int SurrogateBits = 10;

} // namespace

char32_t DecodeUtf8CodePoint(const char* sequence)
{
    // What the marker bits of a sequence of each length add up to.
    static constexpr char32_t markerSums[] = {0, 0x3080, 0xE2080, 0x3C82080, 0xFA082080, 0x82082080};

    const int length = Utf8SequenceLength(*sequence);
    char32_t sum = 0;
    for (int index = 0; index < length; ++index)
        sum = (sum << 6) + static_cast<unsigned char>(sequence[index]);
    return sum - markerSums[length - 1];
}

char32_t TakeCodePoint(std::string_view& text)
{
    const std::size_t length = Utf8SequenceLength(text.front());
    const char32_t codePoint = length <= text.size() ? DecodeUtf8CodePoint(text.data()) : 0;
    text.remove_prefix(std::min(length, text.size()));
    return codePoint;
}

int CountCodePoints(std::string_view text)
{
    int count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += Utf8SequenceLength(text[offset]))
        ++count;
    return count;
}

void Utf8ToCodePoints(CodePoints& codePoints, std::string_view text)
{
    codePoints.clear();
    AppendUtf8CodePoints(codePoints, text);
}

void AppendUtf8CodePoints(CodePoints& codePoints, std::string_view text)
{
    codePoints.reserve(codePoints.size() + text.size());
    while (!text.empty() && Utf8SequenceLength(text.front()) <= std::ssize(text))
        codePoints.push_back(TakeCodePoint(text));
}

bool CodePointsContain(const CodePoints& codePoints, char32_t codePoint)
{
    return std::ranges::find(codePoints, codePoint) != codePoints.end();
}

int RemoveLeadingCodePoints(CodePoints& codePoints, const CodePoints& set)
{
    const auto firstKept =
        std::ranges::find_if_not(codePoints, [&](char32_t codePoint) { return CodePointsContain(set, codePoint); });
    const auto removed = static_cast<int>(firstKept - codePoints.begin());
    codePoints.erase(codePoints.begin(), firstKept);
    return removed;
}

utf8string CodePointToString(char32_t codePoint)
{
    return utf8string::FromCodePoint(codePoint);
}

utf8string AsciiToLower(std::string_view text)
{
    std::string lower(text);
    for (char& byte : lower)
    {
        if (byte >= 'A' && byte <= 'Z')
            byte += 'a' - 'A';
    }
    return lower;
}

std::u16string Utf8ToWide(std::string_view text)
{
    CodePoints codePoints;
    AppendUtf8CodePoints(codePoints, text);

    std::u16string wide;
    for (const char32_t codePoint : codePoints)
    {
        if (codePoint < FirstPaired)
        {
            wide += static_cast<char16_t>(codePoint);
            continue;
        }
        wide += static_cast<char16_t>(HighSurrogates.first + ((codePoint - FirstPaired) >> SurrogateBits));
        wide += static_cast<char16_t>(LowSurrogates.first + codePoint % (1 << SurrogateBits));
    }
    return wide;
}

utf8string WideToUtf8(std::u16string_view text)
{
    utf8string result;
    for (std::size_t index = 0; index < text.size(); ++index)
    {
        char32_t codePoint = text[index];
        if (HighSurrogates.Contains(codePoint) && index + 1 < text.size() && LowSurrogates.Contains(text[index + 1]))
        {
            const char32_t low = text[++index] - LowSurrogates.first;
            codePoint = FirstPaired + ((codePoint - HighSurrogates.first) << SurrogateBits) + low;
        }
        result.AppendCodePoint(codePoint);
    }
    return result;
}

utf8string AnsiToUtf8(std::string_view bytes)
{
    utf8string result;
    for (const unsigned char byte : bytes)
        result.AppendCodePoint(byte);
    return result;
}

bool IsLineBreak(char32_t codePoint)
{
    return IsInRanges(codePoint, LineBreaks);
}

bool IsSpace(char32_t codePoint)
{
    return IsInRanges(codePoint, Spaces);
}

bool IsWhiteSpace(char32_t codePoint)
{
    return codePoint == '\t' || IsLineBreak(codePoint) || IsSpace(codePoint);
}

bool IsBreakingSpace(char32_t codePoint)
{
    return IsWhiteSpace(codePoint) && !IsInRanges(codePoint, NoBreakSpaces);
}

bool IsDash(char32_t codePoint)
{
    return IsInRanges(codePoint, Dashes);
}

} // namespace QV
