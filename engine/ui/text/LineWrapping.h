#pragma once

#include "engine/core/text/utf8string.h"

#include <functional>
#include <vector>

// The three ways in which a label cuts its text into lines. All of them also end a line at every line break.

namespace QV
{

/// Gives the width of a text, and appends the advance of each character when it is handed a list.
using TextMeasure = std::function<float(const utf8string& text, std::vector<float>* advances)>;

/// No wrapping. Unlike the other two, it makes no empty line after a closing line break.
std::vector<utf8string> SplitLines(const utf8string& text);

/// Wraps at spaces and after dashes, and in Chinese, Japanese and Korean text also between most characters. A word
/// that is longer than the line is cut; every line gets at least one character.
std::vector<utf8string> WrapWords(const utf8string& text, float maxWidth, const TextMeasure& measure);

inline constexpr const char* Ellipsis = "...";

/// Shortens each line that is too wide and ends it with the ellipsis. It is empty when not even one character fits.
std::vector<utf8string> TruncateLines(const utf8string& text, float maxWidth, const TextMeasure& measure);

} // namespace QV
