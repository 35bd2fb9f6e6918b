#include "engine/core/text/utf8string.h"

#include "engine/core/text/CodePoints.h"

#include <algorithm>
#include <ostream>

namespace QV
{

namespace
{

constexpr std::string_view PathSeparators = "/\\";
constexpr std::string_view TrimmedSpaces[] = {" ", "\t", "\u2002", "\u00A0"};

template <class Predicate>
int FindForward(std::string_view text, int start, Predicate matches)
{
    for (int index = 0; start >= 0 && !text.empty(); ++index)
    {
        const char32_t codePoint = TakeCodePoint(text);
        if (index >= start && matches(codePoint))
            return index;
    }
    return utf8string::NotFound;
}

template <class Predicate>
int FindBackward(std::string_view text, int start, Predicate matches)
{
    int found = utf8string::NotFound;
    for (int index = 0; (start == -1 || index <= start) && !text.empty(); ++index)
    {
        if (matches(TakeCodePoint(text)))
            found = index;
    }
    return found;
}

void SkipCodePoints(std::string_view& text, std::int64_t count)
{
    for (; count > 0 && !text.empty(); --count)
        TakeCodePoint(text);
}

/// The bytes of `count` code points from `start`. What lies before index 0 is taken off the count, and a count that
/// is then negative runs to the end.
std::string_view SelectRange(std::string_view text, int start, std::int64_t count)
{
    count += std::min(start, 0);
    SkipCodePoints(text, start);
    if (count < 0)
        return text;

    std::string_view rest = text;
    SkipCodePoints(rest, count);
    return text.substr(0, text.size() - rest.size());
}

/// The byte length of the trimmed space at one end of the text, or 0.
std::size_t SpaceAtEnd(std::string_view text, bool atStart)
{
    for (const std::string_view space : TrimmedSpaces)
    {
        if (atStart ? text.starts_with(space) : text.ends_with(space))
            return space.size();
    }
    return 0;
}

} // namespace

utf8string utf8string::FromCodePoint(char32_t codePoint)
{
    if (codePoint == 0 || codePoint > 0x1FFFFF)
        return {};
    if (codePoint < 0x80)
        return std::string(1, static_cast<char>(codePoint));

    const int continuations = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    constexpr char32_t leadBits[] = {0, 0xC0, 0xE0, 0xF0};
    std::string bytes(1, static_cast<char>(leadBits[continuations] | codePoint >> (6 * continuations)));
    for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6)
        bytes += static_cast<char>(0x80 | (codePoint >> shift & 0x3F));
    return bytes;
}

utf8string utf8string::ToLower(const utf8string& source)
{
    utf8string lower;
    for (std::string_view rest = source; !rest.empty();)
        lower += CodePointToLower(TakeCodePoint(rest));
    return lower;
}

int utf8string::Length() const
{
    // A string that was moved from is empty, whatever it has cached.
    if (text.empty())
        return 0;
    if (cachedLength == UnknownLength)
        cachedLength = CountCodePoints(text);
    return cachedLength;
}

int utf8string::ByteOffset(int index, bool acceptEnd) const
{
    if (index < 0 || index > Length() || (index == Length() && !acceptEnd))
        return NotFound;
    return static_cast<int>(SelectRange(text, 0, index).size());
}

int utf8string::CodePointIndex(int byteOffset) const
{
    if (byteOffset < 0 || byteOffset >= ByteLength())
        return NotFound;
    return CountCodePoints(std::string_view(text).substr(0, byteOffset));
}

char32_t utf8string::CodePointAt(int byteOffset) const
{
    if (byteOffset < 0 || byteOffset >= ByteLength())
        return 0;
    std::string_view rest = std::string_view(text).substr(byteOffset);
    return TakeCodePoint(rest);
}

char32_t utf8string::CharAt(int index) const
{
    return CodePointAt(ByteOffset(index));
}

int utf8string::Find(std::string_view pattern, int start) const
{
    const int from = ByteOffset(std::max(start, 0));
    const std::size_t match = from == NotFound ? std::string::npos : text.find(pattern, from);
    return match == std::string::npos ? NotFound : CodePointIndex(static_cast<int>(match));
}

int utf8string::FindCodePoint(char32_t codePoint, int start) const
{
    return FindForward(text, start, [&](char32_t candidate) { return candidate == codePoint; });
}

int utf8string::FindFirstOf(const utf8string& set, int start) const
{
    return FindForward(text, start, [&](char32_t candidate) { return set.FindCodePoint(candidate) != NotFound; });
}

int utf8string::FindNth(const utf8string& pattern, int n, int start) const
{
    int found = Find(pattern, start);
    for (; n > 1 && found != NotFound; --n)
        found = Find(pattern, found + pattern.Length());
    return found;
}

int utf8string::RFindCodePoint(char32_t codePoint, int start) const
{
    return FindBackward(text, start, [&](char32_t candidate) { return candidate == codePoint; });
}

int utf8string::FindLastOf(const utf8string& set, int start) const
{
    return FindBackward(text, start, [&](char32_t candidate) { return set.FindCodePoint(candidate) != NotFound; });
}

utf8string utf8string::Substr(int start, int count) const
{
    return SelectRange(text, start, count == -1 ? Length() : count);
}

QVVector<utf8string> utf8string::Split(std::string_view separator, bool keepEmpty) const
{
    QVVector<utf8string> pieces;
    Split(separator, pieces, keepEmpty);
    return pieces;
}

void utf8string::Split(std::string_view separator, QVVector<utf8string>& pieces, bool keepEmpty) const
{
    for (std::string_view rest = text; !rest.empty();)
    {
        const std::string_view piece = separator.empty() ? rest : rest.substr(0, rest.find(separator));
        if (keepEmpty || !piece.empty())
            pieces.emplace_back(piece);
        rest.remove_prefix(std::min(rest.size(), piece.size() + separator.size()));
    }
}

void utf8string::Erase(int start, int count)
{
    const std::string_view range = SelectRange(text, start, count);
    Edit().erase(range.data() - text.data(), range.size());
}

void utf8string::Insert(int index, std::string_view inserted)
{
    const int offset = ByteOffset(std::clamp(index, 0, Length()), true);
    Edit().insert(offset, inserted);
}

void utf8string::Remove(std::string_view pattern, bool removeAll)
{
    Replace(pattern, "", removeAll);
}

void utf8string::Replace(std::string_view pattern, std::string_view replacement, bool replaceAll)
{
    if (pattern.empty())
        return;

    std::string result;
    std::string_view rest = text;
    for (std::size_t match = rest.find(pattern); match != std::string_view::npos; match = rest.find(pattern))
    {
        result.append(rest.substr(0, match)).append(replacement);
        rest.remove_prefix(match + pattern.size());
        if (!replaceAll)
            break;
    }
    result.append(rest);
    Edit() = std::move(result);
}

void utf8string::Trim(bool trimStart, bool trimEnd)
{
    std::string_view rest = text;
    while (const std::size_t size = trimStart ? SpaceAtEnd(rest, true) : 0)
        rest.remove_prefix(size);
    while (const std::size_t size = trimEnd ? SpaceAtEnd(rest, false) : 0)
        rest.remove_suffix(size);
    *this = rest;
}

void utf8string::Append(std::string_view tail)
{
    Edit().append(tail);
}

void utf8string::AppendCodePoint(char32_t codePoint)
{
    Append(FromCodePoint(codePoint));
}

void utf8string::AppendFirst(const utf8string& source, int count)
{
    Append(source.Substr(0, count));
}

void utf8string::AppendPath(std::string_view part)
{
    const std::size_t first = part.find_first_not_of(PathSeparators);
    if (first == std::string_view::npos)
        return;

    std::string joined;
    if (!text.empty())
        joined = text.substr(0, text.find_last_not_of(PathSeparators) + 1) + '/';
    joined.append(part.substr(first));
    Edit() = std::move(joined);
}

std::uint32_t utf8string::Hash() const
{
    constexpr std::uint32_t offsetBasis = 0x811C9DC5;
    constexpr std::uint32_t prime = 16777619;

    std::uint32_t hash = offsetBasis;
    for (const unsigned char byte : text)
        hash = (hash ^ byte) * prime;
    return hash;
}

std::ostream& operator<<(std::ostream& stream, const utf8string& text)
{
    return stream << text.str();
}

} // namespace QV
