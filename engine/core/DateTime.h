#pragma once

#include "engine/core/text/utf8string.h"

#include <cstdint>

namespace QV
{

/// A moment, in ticks of 100 ns since the start of 1970 (UTC).
using DateTime = std::int64_t;

inline constexpr DateTime TicksPerMillisecond = 10'000;
inline constexpr DateTime TicksPerSecond = 1000 * TicksPerMillisecond;

/// By the replaceable calendar clock.
DateTime GetCurrentDateTime();

/// Reads local time as "2024-01-02 03:04:05.6"; missing fields count as 0.
DateTime ParseDateTime(const utf8string& text);
/// The reverse. The milliseconds are a plain number, not a fraction: ".6" is 6 ms, and saved files hold them so.
utf8string FormatDateTime(DateTime value);

/// The local time for a file name: "2024-05-06 14-03-59".
utf8string GetFileTimeStamp();

} // namespace QV
