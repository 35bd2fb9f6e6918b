#include "engine/ui/text/LineWrapping.h"

#include "engine/core/text/CodePoints.h"
#include "engine/core/text/LineBreaking.h"

#include <algorithm>
#include <numeric>
#include <span>

namespace QV
{

namespace
{

using Characters = std::span<const char32_t>;

constexpr size_t NoBreak = 0;

/// Every piece between line breaks, empty ones too: there is always one more than there are breaks.
std::vector<utf8string> SplitAtLineBreaks(std::string_view text)
{
    std::vector<utf8string> pieces;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n'))
    {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

utf8string Join(Characters characters)
{
    utf8string text;
    for (const char32_t character : characters)
        text.AppendCodePoint(character);
    return text;
}

/// What a wrapped line never begins with: space, tab, en space and no-break space.
bool IsBlank(char32_t character)
{
    return std::u32string_view(U" \t\u2002\u00A0").find(character) != std::u32string_view::npos;
}

bool IsDigitOrCapital(char32_t character)
{
    return (character >= '0' && character <= '9') || (character >= 'A' && character <= 'Z');
}

/// The length of the line if it may end just before or just after the character at `index`.
size_t FindBreakAt(Characters characters, size_t index, ScriptClass script)
{
    const char32_t current = characters[index];
    const char32_t next = index + 1 < characters.size() ? characters[index + 1] : 0;

    if (BreaksBetweenCharacters(script) && CanBreakBetween(script, current, next))
        return index + 1;
    // French sets a space before these marks, and they must not begin a line.
    if (IsBreakingSpace(current))
        return next == '?' || next == '!' ? NoBreak : index;
    // A minus sign stays with its number, and a code such as "B-X" stays whole.
    if (IsDash(current) && next != 0 && !IsDigitOrCapital(next))
        return index + 1;
    return NoBreak;
}

size_t FindLineLength(Characters characters, std::span<const float> advances, float maxWidth, ScriptClass script)
{
    size_t lastBreak = NoBreak;
    float width = 0;
    for (size_t index = 0; index < characters.size(); ++index)
    {
        width += advances[index];
        // A space may hang over the edge, since it is dropped anyway.
        const bool hangs = width > maxWidth && index > 0 && FindBreakAt(characters, index, ScriptClass::Other) == index;
        if (hangs)
            return index;
        if (width > maxWidth)
            return lastBreak != NoBreak ? lastBreak : std::max<size_t>(index, 1);
        if (const size_t found = index > 0 ? FindBreakAt(characters, index, script) : NoBreak; found != NoBreak)
            lastBreak = found;
    }
    return lastBreak != NoBreak ? lastBreak : characters.size();
}

void WrapParagraph(const utf8string& paragraph, float maxWidth, const TextMeasure& measure, ScriptClass script,
                   std::vector<utf8string>& lines)
{
    std::vector<float> advances;
    float remainingWidth = measure(paragraph, &advances);
    if (paragraph.empty() || remainingWidth <= maxWidth)
    {
        lines.push_back(paragraph);
        return;
    }

    CodePoints codePoints;
    Utf8ToCodePoints(codePoints, paragraph);
    // The two counts can differ in malformed text.
    advances.resize(codePoints.size());

    Characters rest = codePoints;
    std::span<const float> restAdvances = advances;
    while (!rest.empty() && remainingWidth > maxWidth)
    {
        size_t taken = FindLineLength(rest, restAdvances, maxWidth, script);
        lines.push_back(Join(rest.first(taken)));
        while (taken < rest.size() && IsBlank(rest[taken]))
            ++taken;

        remainingWidth -= std::accumulate(restAdvances.begin(), restAdvances.begin() + taken, 0.0f);
        rest = rest.subspan(taken);
        restAdvances = restAdvances.subspan(taken);
    }

    utf8string lastLine = Join(rest);
    lastLine.Trim();
    if (!lastLine.empty())
        lines.push_back(std::move(lastLine));
}

utf8string Shorten(const utf8string& line, float maxWidth, const TextMeasure& measure)
{
    utf8string best;
    utf8string head;
    for (std::string_view rest = line; !rest.empty();)
    {
        const char32_t character = TakeCodePoint(rest);
        head.AppendCodePoint(character);
        if (IsSpace(character))
            continue;

        utf8string candidate = head + Ellipsis;
        if (measure(candidate, nullptr) > maxWidth)
            break;
        best = std::move(candidate);
    }
    return best;
}

} // namespace

std::vector<utf8string> SplitLines(const utf8string& text)
{
    std::vector<utf8string> lines = SplitAtLineBreaks(text);
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

std::vector<utf8string> WrapWords(const utf8string& text, float maxWidth, const TextMeasure& measure)
{
    const ScriptClass script = GetTextScriptClass(text);
    std::vector<utf8string> lines;
    for (const utf8string& paragraph : SplitAtLineBreaks(text))
        WrapParagraph(paragraph, maxWidth, measure, script, lines);
    return lines;
}

std::vector<utf8string> TruncateLines(const utf8string& text, float maxWidth, const TextMeasure& measure)
{
    std::vector<utf8string> lines = SplitAtLineBreaks(text);
    for (utf8string& line : lines)
    {
        if (measure(line, nullptr) > maxWidth)
            line = Shorten(line, maxWidth, measure);
    }
    return lines;
}

} // namespace QV
