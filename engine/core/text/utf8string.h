#pragma once

#include "engine/core/QVVector.h"

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace QV
{

/// The engine's text: unvalidated UTF-8 bytes. Indices and lengths count code points unless bytes are named, and
/// indexing walks from the start. Nothing fails: a position outside the text gives NotFound, 0 or no change.
/// Comparison is byte-wise.
class utf8string
{
public:
    static constexpr int NotFound = -1;

    utf8string() = default;
    utf8string(const char* bytes) : text(bytes ? bytes : "") {}
    utf8string(const char* bytes, std::size_t size) : text(bytes, size) {}
    utf8string(std::string bytes) : text(std::move(bytes)) {}
    utf8string(std::string_view bytes) : text(bytes) {}

    /// Empty for 0 and for values above 0x1FFFFF.
    static utf8string FromCodePoint(char32_t codePoint);
    static utf8string ToLower(const utf8string& source);

    const char* c_str() const { return text.c_str(); }
    const std::string& str() const { return text; }
    operator std::string_view() const { return text; }

    bool empty() const { return text.empty(); }
    bool IsEmpty() const { return text.empty(); }
    void Clear() { *this = utf8string(); }
    int Length() const;
    int ByteLength() const { return static_cast<int>(text.size()); }

    /// Where code point `index` begins. With acceptEnd, index Length() gives ByteLength().
    int ByteOffset(int index, bool acceptEnd = false) const;
    /// How many code points begin before the offset.
    int CodePointIndex(int byteOffset) const;
    char32_t CodePointAt(int byteOffset) const;
    char32_t CharAt(int index) const;

    int Find(std::string_view pattern, int start = 0) const;
    int FindCodePoint(char32_t codePoint, int start = 0) const;
    int FindFirstOf(const utf8string& set, int start = 0) const;
    /// The first occurrence is n = 1.
    int FindNth(const utf8string& pattern, int n, int start = 0) const;
    /// Both search backwards from `start`; -1 is the last code point.
    int RFindCodePoint(char32_t codePoint, int start = -1) const;
    int FindLastOf(const utf8string& set, int start = -1) const;

    bool Contains(std::string_view pattern) const { return text.find(pattern) != std::string::npos; }
    bool StartsWith(std::string_view head) const { return text.starts_with(head); }
    bool EndsWith(std::string_view tail) const { return text.ends_with(tail); }

    /// A negative count runs to the end.
    utf8string Substr(int start, int count = -1) const;

    /// A text that ends with the separator has no trailing empty piece, even with keepEmpty.
    QVVector<utf8string> Split(std::string_view separator, bool keepEmpty = false) const;
    /// Appends the pieces.
    void Split(std::string_view separator, QVVector<utf8string>& pieces, bool keepEmpty = false) const;

    // These change the text in place.
    void Erase(int start, int count);
    /// Inserts before `index`, which is clamped to the text.
    void Insert(int index, std::string_view inserted);
    void Remove(std::string_view pattern, bool removeAll = true);
    void Replace(std::string_view pattern, std::string_view replacement, bool replaceAll = true);
    /// Strips spaces, tabs, en spaces and no-break spaces; line ends stay.
    void Trim(bool trimStart = true, bool trimEnd = true);
    void Append(std::string_view tail);
    void AppendCodePoint(char32_t codePoint);
    void AppendFirst(const utf8string& source, int count);
    /// Joins with exactly one "/".
    void AppendPath(std::string_view part);

    /// 32-bit FNV-1a of the bytes.
    std::uint32_t Hash() const;

    utf8string& operator+=(std::string_view tail)
    {
        Append(tail);
        return *this;
    }

    friend utf8string operator+(utf8string head, const utf8string& tail)
    {
        head.Append(tail);
        return head;
    }

    bool operator==(const utf8string& other) const { return text == other.text; }
    bool operator==(const std::string& other) const { return text == other; }
    bool operator==(std::string_view other) const { return text == other; }
    bool operator==(const char* other) const { return text == other; }
    std::strong_ordering operator<=>(const utf8string& other) const { return text <=> other.text; }

private:
    static constexpr int UnknownLength = -1;

    std::string& Edit()
    {
        cachedLength = UnknownLength;
        return text;
    }

    std::string text;
    mutable int cachedLength = UnknownLength;
};

std::ostream& operator<<(std::ostream& stream, const utf8string& text);

} // namespace QV

template <>
struct std::hash<QV::utf8string>
{
    std::size_t operator()(const QV::utf8string& text) const { return text.Hash(); }
};
