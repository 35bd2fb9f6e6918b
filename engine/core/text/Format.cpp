#include "engine/core/text/Format.h"

#include "engine/core/MissingContent.h"
#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/core/iApplication.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace QV
{

namespace
{

constexpr std::string_view Digits = "0123456789";

std::optional<utf8string> FindText(const utf8string& id)
{
    const iApplication* application = GetServices().application;
    return application ? application->FindText(id) : std::nullopt;
}

/// Takes up to `limit` leading characters that are in the set.
std::string_view TakeRun(std::string_view& text, std::string_view set, std::size_t limit)
{
    const std::string_view run = text.substr(0, std::min(text.find_first_not_of(set), limit));
    text.remove_prefix(run.size());
    return run;
}

/// Takes the conversion at the start of the text, if it is one that can print the argument.
std::optional<utf8string> TakeConversion(std::string_view& text, const TextArgument& argument)
{
    constexpr std::size_t maxFlags = 5;
    constexpr std::size_t maxDigits = 3;

    std::string_view rest = text.substr(1);
    std::string conversion = "%";
    conversion += TakeRun(rest, "-+ #0", maxFlags);
    conversion += TakeRun(rest, Digits, maxDigits);
    if (!TakeRun(rest, ".", 1).empty())
        conversion.append(".").append(TakeRun(rest, Digits, maxDigits));
    TakeRun(rest, "hl", 2); // The argument knows its own size.

    static constexpr std::string_view lettersByType[] = {"diuxXoc", "feEgG", "s"};
    const std::string_view letter = TakeRun(rest, lettersByType[argument.index()], 1);
    if (letter.empty())
        return std::nullopt;

    conversion += letter;
    text = rest;
    if (const auto* integer = std::get_if<int>(&argument))
        return Format(conversion.c_str(), *integer);
    if (const auto* real = std::get_if<double>(&argument))
        return Format(conversion.c_str(), *real);
    return Format(conversion.c_str(), std::get<utf8string>(argument).c_str());
}

/// Groups an optional "-" followed by digits.
utf8string GroupDigits(std::string_view number, const utf8string& separator)
{
    constexpr std::size_t groupSize = 3;

    utf8string grouped = TakeRun(number, "-", 1);
    while (number.size() > groupSize)
    {
        const std::size_t size = (number.size() - 1) % groupSize + 1;
        grouped += number.substr(0, size);
        grouped += separator;
        number.remove_prefix(size);
    }
    return grouped + number;
}

} // namespace

utf8string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    utf8string text = VFormat(format, arguments);
    va_end(arguments);
    return text;
}

utf8string VFormat(const char* format, va_list arguments)
{
    char buffer[256];
    va_list firstTry;
    va_copy(firstTry, arguments);
    const int length = format ? std::vsnprintf(buffer, sizeof buffer, format, firstTry) : -1;
    va_end(firstTry);

    if (length < 0)
        return {};
    if (length < std::ssize(buffer))
        return utf8string(buffer, length);

    std::string text(length, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

utf8string FormatText(const utf8string& textId, std::initializer_list<TextArgument> arguments)
{
    std::optional<utf8string> pattern = FindText(textId);
    if (!pattern)
        pattern = FindText(textId + "_WIN");
    if (!pattern)
    {
        ReportMissing("text", textId);
        return {};
    }

    utf8string result;
    const TextArgument* argument = arguments.begin();
    for (std::string_view rest = *pattern; !rest.empty();)
    {
        if (rest.starts_with("%%"))
        {
            rest.remove_prefix(1);
        }
        else if (rest.starts_with('%') && argument != arguments.end())
        {
            if (const std::optional<utf8string> converted = TakeConversion(rest, *argument))
            {
                result += *converted;
                ++argument;
                continue;
            }
        }
        result += rest.substr(0, 1);
        rest.remove_prefix(1);
    }
    return result;
}

utf8string IntToString(int value)
{
    return std::to_string(value);
}

utf8string LongToString(long value)
{
    return std::to_string(value);
}

utf8string Int64ToString(std::int64_t value)
{
    return std::to_string(value);
}

utf8string UInt64ToString(std::uint64_t value)
{
    return std::to_string(value);
}

utf8string DoubleToString(double value)
{
    return Format("%lg", value);
}

utf8string FormatHex(int value, int digits)
{
    return Format("%0*X", std::max(digits, 0), static_cast<unsigned>(value));
}

utf8string FormatFloat(double value, int decimals, bool trimZeros)
{
    constexpr int maxDecimals = 250;
    constexpr std::size_t maxLength = 255;

    std::string text = Format("%.*f", std::min(decimals, maxDecimals), value).str();
    if (trimZeros && decimals != 0)
    {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
    }
    return text.substr(0, maxLength);
}

utf8string GetGroupingSymbol(const utf8string& key)
{
    const utf8string symbol = FindText(key).value_or(",");
    return symbol == "_" ? utf8string("\u2002") : symbol;
}

utf8string GetFractionSymbol(const utf8string& key)
{
    return FindText(key).value_or(".");
}

utf8string FormatGroupedNumber(int value, const utf8string& separator)
{
    return GroupDigits(IntToString(value), separator);
}

utf8string FormatGroupedFloat(float value, int decimals, const utf8string& separator, const utf8string& fractionSymbol)
{
    const std::string text = FormatFloat(value, decimals).str();
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return FormatGroupedNumber(Truncate(value), separator);
    return GroupDigits(text.substr(0, point), separator) + fractionSymbol + text.substr(point + 1);
}

utf8string FormatDuration(std::uint32_t ms, bool alwaysMinutes, bool padMinutes)
{
    const unsigned seconds = ms / 1000 % 60;
    const unsigned minutes = ms / 60'000 % 60;
    const unsigned hours = ms / 3'600'000;

    utf8string text;
    if (hours > 0)
        text += Format("%u:", hours);
    if (hours > 0 || minutes > 0 || alwaysMinutes)
        text += Format(padMinutes ? "%02u:" : "%u:", minutes);
    return text + Format("%02u", seconds);
}

int StringToInt(const utf8string& text)
{
    return static_cast<int>(StringToUInt(text));
}

unsigned StringToUInt(const utf8string& text)
{
    for (const std::string_view hexPrefix : {"#", "0x", "0X"})
    {
        if (text.StartsWith(hexPrefix))
            return static_cast<unsigned>(std::strtoull(text.c_str() + hexPrefix.size(), nullptr, 16));
    }

    utf8string digits = text;
    digits.Remove(GetGroupingSymbol());
    return static_cast<unsigned>(std::strtoull(digits.c_str(), nullptr, 10));
}

float StringToFloat(const utf8string& text)
{
    return std::strtof(text.c_str(), nullptr);
}

double StringToDouble(const utf8string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

} // namespace QV
