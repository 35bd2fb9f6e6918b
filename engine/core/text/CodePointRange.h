#pragma once

#include <algorithm>
#include <span>

namespace QV
{

/// A row of a character table: one code point, or a range with both its ends.
struct CodePointRange
{
    constexpr CodePointRange(char32_t only) : first(only), last(only) {}
    constexpr CodePointRange(char32_t first, char32_t last) : first(first), last(last) {}

    constexpr bool Contains(char32_t codePoint) const { return first <= codePoint && codePoint <= last; }

    char32_t first;
    char32_t last;
};

constexpr bool IsInRanges(char32_t codePoint, std::span<const CodePointRange> ranges)
{
    return std::ranges::any_of(ranges, [=](const CodePointRange& range) { return range.Contains(codePoint); });
}

} // namespace QV
