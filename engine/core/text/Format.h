#pragma once

#include "engine/core/text/utf8string.h"

#include <cstdarg>
#include <cstdint>
#include <initializer_list>
#include <variant>

// Numbers to text and back. The process keeps the C locale; what the player sees takes its symbols from the text table.

namespace QV
{

/// printf into a new string of any length; empty on an error.
[[gnu::format(printf, 1, 2)]] utf8string Format(const char* format, ...);
utf8string VFormat(const char* format, va_list arguments);

using TextArgument = std::variant<int, double, utf8string>;

/// Fills the printf conversions of a text from the text table. Translations are not trusted: a conversion that does not
/// fit its argument, or has none, is left as it stands.
utf8string FormatText(const utf8string& textId, std::initializer_list<TextArgument> arguments = {});

utf8string IntToString(int value);
utf8string LongToString(long value);
utf8string Int64ToString(std::int64_t value);
utf8string UInt64ToString(std::uint64_t value);
utf8string DoubleToString(double value);
/// Upper case, padded with zeros to `digits`.
utf8string FormatHex(int value, int digits = 0);
/// Negative `decimals` gives six.
utf8string FormatFloat(double value, int decimals, bool trimZeros = false);

inline constexpr const char* GroupingSymbolKey = "DIGIT_GROUPING_SYMBOL";
inline constexpr const char* FractionSymbolKey = "FRACTION_SYMBOL";

/// From the text table, where "_" stands for an en space; "," and "." by default.
utf8string GetGroupingSymbol(const utf8string& key = GroupingSymbolKey);
utf8string GetFractionSymbol(const utf8string& key = FractionSymbolKey);

/// 1234567 gives "1,234,567".
utf8string FormatGroupedNumber(int value, const utf8string& separator = GetGroupingSymbol());
utf8string FormatGroupedFloat(float value, int decimals, const utf8string& separator = GetGroupingSymbol(),
                              const utf8string& fractionSymbol = GetFractionSymbol());

/// "05", "1:05" or "1:2:03"; hours are never padded, minutes only on request.
utf8string FormatDuration(std::uint32_t ms, bool alwaysMinutes, bool padMinutes);

/// Decimal (grouping symbols are skipped), or hexadecimal after "#" or "0x". Reading stops at the first character that
/// does not belong, so a text that is no number gives 0.
int StringToInt(const utf8string& text);
unsigned StringToUInt(const utf8string& text);
float StringToFloat(const utf8string& text);
double StringToDouble(const utf8string& text);

} // namespace QV
