#include "engine/core/DateTime.h"

#include "engine/core/text/Format.h"
#include "engine/platform/Clock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace QV
{

namespace
{

utf8string FormatLocalTime(std::time_t seconds, const char* picture)
{
    std::tm local{};
    char text[40];
    if (!localtime_r(&seconds, &local))
        return {};
    return utf8string(text, std::strftime(text, sizeof text, picture, &local));
}

} // namespace

DateTime GetCurrentDateTime()
{
    return GetCalendarMs() * TicksPerMillisecond;
}

DateTime ParseDateTime(const utf8string& text)
{
    std::tm local{};
    int milliseconds = 0;
    std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%3d", &local.tm_year, &local.tm_mon, &local.tm_mday,
                &local.tm_hour, &local.tm_min, &local.tm_sec, &milliseconds);
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;

    // Every date before 1970, an empty text included, reads as the second before it.
    const std::int64_t seconds = std::max<std::int64_t>(std::mktime(&local), -1);
    return seconds * TicksPerSecond + milliseconds * TicksPerMillisecond;
}

utf8string FormatDateTime(DateTime value)
{
    const std::int64_t milliseconds = value % TicksPerSecond / TicksPerMillisecond;
    return FormatLocalTime(value / TicksPerSecond, "%Y-%m-%d %H:%M:%S.") + Int64ToString(milliseconds);
}

utf8string GetFileTimeStamp()
{
    return FormatLocalTime(GetCalendarSeconds(), "%Y-%m-%d %H-%M-%S");
}

} // namespace QV
