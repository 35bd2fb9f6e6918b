#include "engine/script/SavedDataText.h"

#include "engine/core/text/Format.h"
#include "engine/script/LuaHash.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <locale.h>

namespace QV
{

namespace
{

/// The lines of the game's own form are never shorter: Lua's reader of the text counts them so.
constexpr std::int64_t kShortestLine = sizeof "[1] = 1,";
/// How many values are read between two looks at the clock.
constexpr int kValuesPerCheck = 4096;
/// A copy of a table that is made key by key searches its chains at each size that it grows through, where number keys
/// take other main nodes and the chains of text keys join. These searches may pass this many nodes for each key of the
/// table, and the copies of all tables kFewestNodesPassed more in all, however few their keys: a fair spread stays well
/// below that, and so do lists of similar names and of whole numbers with a common step, which share some chains at
/// some sizes. Keys made to share a chain at one of those sizes pass it by hundreds of millions.
constexpr std::uint64_t kNodesPassedPerValue = 64;
constexpr std::uint64_t kFewestNodesPassed = std::uint64_t{1} << 18;
/// A table of so few keys takes no time to make, whatever their hashes.
constexpr std::size_t kFewestKeysChecked = 16;

constexpr std::string_view kTooLarge = "it is too large or nested too deeply";

bool IsNewline(char c)
{
    return c == '\n' || c == '\r';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || IsNewline(c);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(char c)
{
    return IsNameStart(c) || IsDigit(c);
}

/// The bytes that a text writes as escapes in the form that the serializer gives it, "%q".
bool WritesEscape(char c)
{
    return c == '\0' || c == '"' || c == '\\' || IsNewline(c);
}

/// The bytes at which a quoted text may end, or may stop being one that is read where it stands: either quote, a
/// backslash, a line break and the zero byte.
constexpr std::array<bool, 256> kMayEndText = [] {
    std::array<bool, 256> bytes{};
    for (const unsigned char c : std::string_view("\0\"'\\\n\r", 6))
        bytes[c] = true;
    return bytes;
}();

bool IsReserved(std::string_view name)
{
    constexpr std::array<std::string_view, 21> words = {
        "and",   "break", "do",  "else", "elseif", "end",    "false", "for",  "function", "if",   "in",
        "local", "nil",   "not", "or",   "repeat", "return", "then",  "true", "until",    "while"};
    return std::ranges::find(words, name) != words.end();
}

/// A whole number of at most 14 digits, which the serializer writes with "%d".
bool IsShortWhole(double number)
{
    constexpr double wholeDigitsLimit = 1e14;
    return number > -wholeDigitsLimit && number < wholeDigitsLimit && number == std::floor(number);
}

/// The length of the number's text, as the interpreter writes it.
std::int64_t NumberTextLength(double number)
{
    const std::int64_t sign = number < 0 ? 1 : 0;
    const bool isWhole = number == std::floor(number);
    if (IsShortWhole(number))
    {
        std::int64_t length = sign + 1;
        for (auto rest = static_cast<std::int64_t>(std::abs(number)); rest >= 10; rest /= 10)
            ++length;
        return length;
    }
    // "%.14g" writes a whole number of 15 to 18 digits as its first 14 rounded to the nearest, ties to even, without
    // the zeros that end them, and an exponent of two digits: "4.5035996284191e+15".
    constexpr double exactDigitsLimit = 1e18;
    constexpr std::uint64_t smallestOf15Digits = 100'000'000'000'000;
    if (isWhole && number > -exactDigitsLimit && number < exactDigitsLimit)
    {
        auto kept = static_cast<std::uint64_t>(std::abs(number));
        std::uint64_t dropped = 0;
        std::uint64_t scale = 1;
        while (kept >= smallestOf15Digits)
        {
            dropped += kept % 10 * scale;
            scale *= 10;
            kept /= 10;
        }
        const std::uint64_t half = scale / 2;
        if (dropped > half || (dropped == half && kept % 2 == 1))
            ++kept;
        std::int64_t digits = 14;
        for (; kept % 10 == 0; kept /= 10)
            --digits;
        constexpr std::int64_t exponentLength = 4;
        return sign + (digits > 1 ? digits + 1 : 1) + exponentLength;
    }
    // As "%.14g" writes it, many times faster.
    constexpr int significantDigits = 14;
    char text[32];
    return std::to_chars(std::begin(text), std::end(text), number, std::chars_format::general, significantDigits).ptr -
           text;
}

/// Decimal numbers are read as the interpreter reads them, whatever the locale of the process.
double ParseDecimal(const std::string& numeral, bool& isComplete)
{
    static const locale_t plain = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    char* end = nullptr;
    const double number = strtod_l(numeral.c_str(), &end, plain);
    isComplete = end == numeral.c_str() + numeral.size();
    return number;
}

} // namespace

/// Reads the text in one pass, each byte once, and never runs anything.
class SavedDataParser
{
public:
    SavedDataParser(std::string_view text, int maxDepth, std::int64_t maxBytes,
                    const SavedDataText::StillInTime& stillInTime)
        : text(text), maxDepth(maxDepth), bytesLeft(maxBytes), stillInTime(stillInTime)
    {
    }

    void Read(std::string_view name, SavedDataText& into)
    {
        data = &into;
        data->source = text;
        data->fields.resize(static_cast<std::size_t>(maxDepth) + 1);
        SkipSpace();
        const std::string assigned = ReadAssignedName();
        SkipSpace();
        Expect('=');
        assignsName = true;
        if (assigned != name)
            Refuse(Format("it is not saved data: it sets '%s', not '%s'", Shorten(assigned).c_str(),
                          std::string(name).c_str())
                       .str());
        SkipSpace();
        data->root = ReadValue(0);
        SkipSpace();
        if (At(';'))
        {
            ++position;
            SkipSpace();
        }
        if (position < text.size())
            RefuseHere();
    }

private:
    using Value = SavedDataText::Value;
    using Kind = SavedDataText::Kind;

    /// Thrown from anywhere in the parser.
    [[noreturn]] void Refuse(std::string reason) const { throw SavedDataText::Refusal{std::move(reason), assignsName}; }

    [[noreturn]] void RefuseNotData(std::string_view what) const
    {
        Refuse(Format("it is not saved data: %s at line %d", std::string(what).c_str(), line).str());
    }

    /// Names what stands at the current position.
    [[noreturn]] void RefuseHere() const
    {
        if (position >= text.size())
            RefuseNotData("its end comes too early");
        std::size_t end = position + 1;
        if (IsNameChar(text[position]))
            while (end < text.size() && end - position < 20 && IsNameChar(text[end]))
                ++end;
        RefuseNotData("'" + Shorten(text.substr(position, end - position)) + "'");
    }

    static std::string Shorten(std::string_view what)
    {
        std::string shown;
        for (const char c : what.substr(0, 40))
            shown += c >= ' ' && c <= '~' ? std::string(1, c) : Format("\\%d", static_cast<unsigned char>(c)).str();
        return shown;
    }

    bool At(char c) const { return position < text.size() && text[position] == c; }

    char Next(std::size_t ahead = 1) const { return position + ahead < text.size() ? text[position + ahead] : '\0'; }

    void Expect(char c)
    {
        if (!At(c))
            RefuseHere();
        ++position;
    }

    /// Takes one line break, which "\r\n" and "\n\r" are too.
    void SkipNewline()
    {
        const char first = text[position++];
        if (position < text.size() && IsNewline(text[position]) && text[position] != first)
            ++position;
        ++line;
    }

    void SkipSpace()
    {
        while (position < text.size() && IsSpace(text[position]))
        {
            if (IsNewline(text[position]))
                SkipNewline();
            else
                ++position;
        }
        if (At('-') && Next() == '-')
            RefuseNotData("a comment");
    }

    std::string_view ReadName()
    {
        const std::size_t start = position;
        while (position < text.size() && IsNameChar(text[position]))
            ++position;
        return text.substr(start, position - start);
    }

    std::string ReadAssignedName()
    {
        std::string name;
        for (;;)
        {
            if (position >= text.size() || !IsNameStart(text[position]))
                RefuseHere();
            const std::size_t start = position;
            const std::string_view part = ReadName();
            if (IsReserved(part))
            {
                position = start;
                RefuseHere();
            }
            name += part;
            SkipSpace();
            if (!At('.'))
                return name;
            ++position;
            name += '.';
            SkipSpace();
        }
    }

    void CountBytes(std::int64_t bytes)
    {
        bytesLeft -= bytes;
        if (bytesLeft < 0)
            Refuse(std::string(kTooLarge));
    }

    void CheckDepth(int depth) const
    {
        if (depth > maxDepth)
            Refuse(std::string(kTooLarge));
    }

    void CheckTime()
    {
        if (--valuesUntilCheck > 0)
            return;
        valuesUntilCheck = kValuesPerCheck;
        if (!stillInTime())
            Refuse("the read was stopped");
    }

    Value ReadValue(int depth)
    {
        CheckDepth(depth);
        CheckTime();
        if (position >= text.size())
            RefuseHere();
        const char c = text[position];
        if (c == '{')
            return ReadTable(depth);
        if (c == '"' || c == '\'' || (c == '[' && LongBracketLevel() >= 0))
            return ReadText();
        if (IsDigit(c) || c == '-' || (c == '.' && IsDigit(Next())))
            return ReadNumber();
        if (IsNameStart(c))
        {
            const std::size_t start = position;
            const std::string_view name = ReadName();
            if (name == "true" || name == "false" || name == "nil")
            {
                Value value;
                value.kind = name == "nil" ? Kind::Nil : Kind::Boolean;
                value.boolean = name == "true";
                return value;
            }
            position = start;
        }
        RefuseHere();
    }

    /// A key in brackets: a text, a number or a boolean.
    Value ReadKey(int depth)
    {
        if (At('{'))
            RefuseNotData("a table as a key");
        Value key = ReadValue(depth);
        if (key.kind == Kind::Nil)
            RefuseNotData("nil as a key");
        if (key.kind == Kind::Number && std::isnan(key.number))
            RefuseNotData("NaN as a key");
        return key;
    }

    Value ReadTable(int depth)
    {
        SavedDataText::Table table;
        table.line = line;
        table.depth = static_cast<std::uint32_t>(depth);
        ++position;
        // No other table of this depth opens before this one closes.
        std::vector<SavedDataText::Field>& fields = data->fields[table.depth];
        table.firstField = static_cast<std::uint32_t>(fields.size());
        for (;;)
        {
            SkipSpace();
            if (At('}'))
                break;
            const SavedDataText::Field field = ReadField(depth + 1);
            fields.push_back(field);
            if (field.key.kind == Kind::None)
                ++table.listCount;
            SkipSpace();
            if (At(',') || At(';'))
                ++position;
            else if (!At('}'))
                RefuseHere();
        }
        ++position;
        table.fieldCount = static_cast<std::uint32_t>(fields.size() - table.firstField);
        CountBytes(std::int64_t{table.fieldCount} * (depth + kShortestLine));

        Value value;
        value.kind = Kind::Table;
        value.place = {static_cast<std::uint32_t>(data->tables.size()), 0};
        data->tables.push_back(table);
        return value;
    }

    SavedDataText::Field ReadField(int depth)
    {
        SavedDataText::Field field;
        if (At('[') && LongBracketLevel() < 0)
        {
            ++position;
            SkipSpace();
            field.key = ReadKey(depth);
            SkipSpace();
            Expect(']');
        }
        else if (position < text.size() && IsNameStart(text[position]))
        {
            const std::size_t start = position;
            const int startLine = line;
            const std::string_view name = ReadName();
            SkipSpace();
            if (IsReserved(name) || !At('='))
            {
                // A value, such as true, or what is not data.
                position = start;
                line = startLine;
                field.value = ReadValue(depth);
                return field;
            }
            CheckDepth(depth);
            field.key = VerbatimText(start, name.size());
        }
        else
        {
            field.value = ReadValue(depth);
            return field;
        }
        SkipSpace();
        Expect('=');
        SkipSpace();
        field.value = ReadValue(depth);
        return field;
    }

    /// A text that the saved text holds as it is, from `start` on.
    Value VerbatimText(std::size_t start, std::size_t size)
    {
        Value value = TextAt(start, size);
        value.isVerbatim = true;
        return value;
    }

    /// The text that was stored from `start` on.
    Value TextFrom(std::size_t start) { return TextAt(start, data->texts.size() - start); }

    Value TextAt(std::size_t start, std::size_t size)
    {
        CountBytes(static_cast<std::int64_t>(size));
        Value value;
        value.kind = Kind::Text;
        value.place = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(size)};
        return value;
    }

    /// The level of the long bracket that opens here, "[", "[=[", "[==[" and so on; -1 when there is none.
    int LongBracketLevel() const
    {
        std::size_t end = position + 1;
        while (end < text.size() && text[end] == '=')
            ++end;
        if (end < text.size() && text[end] == '[')
            return static_cast<int>(end - position - 1);
        if (end > position + 1)
            RefuseNotData("a long bracket that does not open");
        return -1;
    }

    Value ReadText()
    {
        // Most texts hold no escapes, and are read where they stand.
        if (std::optional<Value> verbatim = ReadTextWithoutEscapes())
            return *verbatim;
        const std::size_t start = data->texts.size();
        if (At('['))
            ReadLongText();
        else
            ReadQuotedText();
        Value value = TextFrom(start);
        value.writesEscapes = std::ranges::any_of(std::string_view(data->texts).substr(start), WritesEscape);
        return value;
    }

    /// A quoted text that holds neither an escape nor a line break; none, and nothing read, for any other.
    std::optional<Value> ReadTextWithoutEscapes()
    {
        const char quote = text[position];
        if (quote == '[')
            return std::nullopt;
        bool writesEscapes = false;
        for (std::size_t end = position + 1; end < text.size(); ++end)
        {
            const char c = text[end];
            if (!kMayEndText[static_cast<unsigned char>(c)])
                continue;
            if (c == '\\' || IsNewline(c))
                return std::nullopt;
            if (c == quote)
            {
                Value value = VerbatimText(position + 1, end - position - 1);
                value.writesEscapes = writesEscapes;
                position = end + 1;
                return value;
            }
            // A zero byte, or the other quote.
            writesEscapes = writesEscapes || WritesEscape(c);
        }
        return std::nullopt;
    }

    void ReadQuotedText()
    {
        std::string& texts = data->texts;
        const char quote = text[position++];
        for (;;)
        {
            if (position >= text.size() || IsNewline(text[position]))
                RefuseNotData("an unfinished text");
            const char c = text[position];
            if (c == quote)
            {
                ++position;
                return;
            }
            if (c != '\\')
            {
                std::size_t run = position + 1;
                while (run < text.size() && text[run] != quote && text[run] != '\\' && !IsNewline(text[run]))
                    ++run;
                texts.append(text.substr(position, run - position));
                position = run;
                continue;
            }
            ++position;
            if (position >= text.size())
                RefuseNotData("an unfinished text");
            const char escaped = text[position];
            constexpr std::string_view letters = "abfnrtv";
            constexpr std::string_view controls = "\a\b\f\n\r\t\v";
            if (const std::size_t letter = letters.find(escaped); letter != std::string_view::npos)
            {
                texts += controls[letter];
                ++position;
            }
            else if (IsNewline(escaped))
            {
                texts += '\n';
                SkipNewline();
            }
            else if (IsDigit(escaped))
            {
                int code = 0;
                for (int digits = 0; digits < 3 && position < text.size() && IsDigit(text[position]); ++digits)
                    code = code * 10 + (text[position++] - '0');
                if (code > 255)
                    RefuseNotData("an escape sequence too large");
                texts += static_cast<char>(code);
            }
            else
            {
                texts += escaped;
                ++position;
            }
        }
    }

    void ReadLongText()
    {
        const int level = LongBracketLevel();
        position += static_cast<std::size_t>(level) + 2;
        const std::string closing = "]" + std::string(static_cast<std::size_t>(level), '=') + "]";
        if (position < text.size() && IsNewline(text[position]))
            SkipNewline();
        const std::size_t end = text.find(closing, position);
        if (end == std::string_view::npos)
            RefuseNotData("an unfinished long text");
        if (level == 0 && text.substr(position, end - position).find("[[") != std::string_view::npos)
            RefuseNotData("a long text nested in another");

        std::string& texts = data->texts;
        while (position < end)
        {
            // Line breaks are looked for up to the closing bracket only: what lies beyond it is read once, later.
            const std::size_t lineBreak = text.substr(position, end - position).find_first_of("\r\n");
            const std::size_t lineEnd = lineBreak == std::string_view::npos ? end : position + lineBreak;
            texts.append(text.substr(position, lineEnd - position));
            position = lineEnd;
            if (position < end)
            {
                texts += '\n';
                SkipNewline();
            }
        }
        position = end + closing.size();
    }

    /// A decimal numeral, which may be negated, or a number divided by zero, which is how the infinities and NaN
    /// are written.
    Value ReadNumber()
    {
        const bool isNegative = At('-');
        if (isNegative)
        {
            ++position;
            SkipSpace();
        }
        double number = ReadNumeral();
        if (isNegative)
            number = -number;

        SkipSpace();
        if (At('/'))
        {
            ++position;
            SkipSpace();
            const double divisor = ReadNumeral();
            if (divisor != 0)
                RefuseNotData("a division");
            number /= divisor;
        }
        CountBytes(NumberTextLength(number));
        Value value;
        value.kind = Kind::Number;
        value.number = number;
        return value;
    }

    /// Takes what the interpreter takes for one numeral, and gives its value.
    double ReadNumeral()
    {
        if (!(position < text.size() && (IsDigit(text[position]) || (At('.') && IsDigit(Next())))))
            RefuseHere();
        const std::size_t start = position;
        while (position < text.size() && IsDigit(text[position]))
            ++position;
        // Most numbers are whole ones that fit in 64 bits, whose conversion rounds as the interpreter's does.
        constexpr std::size_t exactDigits = 18;
        if (position - start <= exactDigits && !(position < text.size() && (IsNameChar(text[position]) || At('.'))))
        {
            std::int64_t whole = 0;
            for (std::size_t digit = start; digit < position; ++digit)
                whole = whole * 10 + (text[digit] - '0');
            return static_cast<double>(whole);
        }

        while (position < text.size() && (IsDigit(text[position]) || text[position] == '.'))
            ++position;
        if (At('e') || At('E'))
        {
            ++position;
            if (At('+') || At('-'))
                ++position;
        }
        bool isHexadecimal = false;
        for (; position < text.size() && IsNameChar(text[position]); ++position)
            isHexadecimal = isHexadecimal || text[position] == 'x' || text[position] == 'X';

        numeral.assign(text.substr(start, position - start));
        bool isComplete = false;
        const double number = isHexadecimal ? 0 : ParseDecimal(numeral, isComplete);
        if (!isComplete)
            RefuseNotData("a malformed number");
        return number;
    }

    std::string_view text;
    std::size_t position = 0;
    int line = 1;
    int maxDepth;
    std::int64_t bytesLeft;
    const SavedDataText::StillInTime& stillInTime;
    int valuesUntilCheck = kValuesPerCheck;
    bool assignsName = false;
    /// The text of the numeral that is converted, kept to spare making one for each.
    std::string numeral;
    SavedDataText* data = nullptr;
};

std::variant<SavedDataText, SavedDataText::Refusal> SavedDataText::Read(std::string_view text, std::string_view name,
                                                                        int maxDepth, std::int64_t maxBytes,
                                                                        const StillInTime& stillInTime)
{
    SavedDataText data;
    try
    {
        SavedDataParser(text, maxDepth, maxBytes, stillInTime).Read(name, data);
    }
    catch (Refusal& refusal)
    {
        return std::move(refusal);
    }
    return data;
}

namespace
{

/// What tells a text apart from the others at once, most of the time: a hash of all its bytes.
std::uint64_t IdentityOf(std::string_view text)
{
    return std::hash<std::string_view>{}(text);
}

/// The serializer writes a text that holds a byte which needs an escape through its "%q" form, a string of its own.
void AddQuotedForm(std::string_view text, std::string& into)
{
    into += '"';
    for (const char c : text)
    {
        if (c == '"' || c == '\\' || c == '\n')
            into += '\\';
        if (c == '\r')
            into += "\\r";
        else if (c == '\0')
            into += "\\000";
        else
            into += c;
    }
    into += '"';
}

/// The serializer writes a number through strings of its own: "%d" of a short whole number, and "%.14g" of any other,
/// followed by "%.17g" when that does not give the number back. The infinities, NaN and zero have texts of their own,
/// so the number is none of them.
void AddNumberTexts(double number, std::string& into, std::vector<std::size_t>& ends)
{
    // The texts that printf would write, many times faster.
    const auto add = [&](std::to_chars_result written, const char* text) {
        const std::string_view added(text, static_cast<std::size_t>(written.ptr - text));
        into += added;
        ends.push_back(into.size());
        return added;
    };
    char text[32];
    if (IsShortWhole(number))
    {
        add(std::to_chars(std::begin(text), std::end(text), static_cast<long long>(number)), text);
        return;
    }
    const std::string_view shortText =
        add(std::to_chars(std::begin(text), std::end(text), number, std::chars_format::general, 14), text);
    double readBack = 0;
    std::from_chars(shortText.data(), shortText.data() + shortText.size(), readBack);
    if (readBack != number)
        add(std::to_chars(std::begin(text), std::end(text), number, std::chars_format::general, 17), text);
}

/// The strings that the game makes whatever it holds: saving and copying ask for the name of the type of every key and
/// value, and saving writes booleans through their names.
constexpr std::array<std::string_view, 7> kGameStrings = {"nil",   "boolean", "number", "string",
                                                          "table", "true",    "false"};

/// A text, told apart from the others by its identity, and by its bytes only where those are alike.
struct IdentifiedText
{
    std::uint64_t identity;
    std::string_view text;
};

/// Keeps each number once, as the interpreter tells them apart: both zeros are one number.
void KeepEachNumberOnce(std::vector<double>& numbers)
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

/// Keeps each text once, and tells `merge(kept, dropped)` of each one that it drops. Alike texts share their identity,
/// so only those are compared, and one by one with the first of them, unless, now and then, texts that differ share it
/// too.
template <typename T, typename Merge>
void KeepEachTextOnce(std::vector<T>& values, const Merge& merge)
{
    std::sort(values.begin(), values.end(),
              [](const T& left, const T& right) { return left.identity < right.identity; });
    std::size_t kept = 0;
    for (std::size_t first = 0, end = 0; first < values.size(); first = end)
    {
        bool allAlike = true;
        for (end = first + 1; end < values.size() && values[end].identity == values[first].identity; ++end)
            allAlike = allAlike && values[end].text == values[first].text;
        if (!allAlike)
            std::sort(values.begin() + static_cast<std::ptrdiff_t>(first),
                      values.begin() + static_cast<std::ptrdiff_t>(end),
                      [](const T& left, const T& right) { return left.text < right.text; });
        for (std::size_t index = first; index < end; ++index)
        {
            if (index > first && values[index].text == values[kept - 1].text)
                merge(values[kept - 1], values[index]);
            else
                values[kept++] = values[index];
        }
    }
    values.resize(kept);
}

/// Looks at the clock once for each kValuesPerCheck values that a step has gone through: a look is a system call.
class ClockLooks
{
public:
    explicit ClockLooks(const SavedDataText::StillInTime& stillInTime) : stillInTime(stillInTime) {}

    /// False once the caller wants the read to end.
    bool StillInTimeAfter(std::size_t values)
    {
        valuesSinceLook += values;
        if (valuesSinceLook < kValuesPerCheck)
            return true;
        valuesSinceLook = 0;
        return stillInTime();
    }

private:
    const SavedDataText::StillInTime& stillInTime;
    std::size_t valuesSinceLook = 0;
};

/// The most keys that share one main node in a table of `nodeCount` nodes.
std::uint32_t LongestChain(std::span<const LuaHash::Key> keys, std::uint32_t nodeCount,
                           std::vector<std::uint32_t>& counts)
{
    counts.assign(nodeCount, 0);
    std::uint32_t longest = 0;
    for (const LuaHash::Key key : keys)
        longest = std::max(longest, ++counts[LuaHash::NodeOf(key, nodeCount)]);
    return longest;
}

} // namespace

std::optional<std::string> SavedDataText::FindKeysHashedAlike(const StillInTime& stillInTime,
                                                              std::vector<std::uint32_t>& counts) const
{
    // A table's keys, but those that its list part holds, share its nodes. It is made with as many as its fields with
    // keys need, and each key that is looked up or set again searches its chain there; a copy grows to as many as its
    // keys need from one node, searching its chains at each size on the way. What the copies search beyond the share
    // of their own keys counts together, so that many tables cannot each take the fewest.
    struct Checked
    {
        const Table* table;
        std::size_t firstKey;
        std::size_t keyCount;
        std::uint32_t constructorNodeCount;
    };
    std::vector<Checked> checked;
    std::vector<LuaHash::Key> keys;
    std::vector<double> numberKeys;
    std::vector<IdentifiedText> textKeys;
    ClockLooks looks(stillInTime);
    const auto refuse = [](const Table& table, std::uint32_t longestChain) {
        return Format("the table at line %d holds %u keys that Lua hashes alike", table.line, longestChain).str();
    };
    for (const Table& table : tables)
    {
        const std::uint32_t keyedCount = table.fieldCount - table.listCount;
        if (keyedCount <= kFewestKeysChecked)
            continue;
        if (!looks.StillInTimeAfter(keyedCount))
            return std::nullopt;
        const double listSize = LuaHash::RoundSizeHint(table.listCount);
        numberKeys.clear();
        textKeys.clear();
        std::array<bool, 2> booleans{};
        for (const Field& field : GetFields(table))
        {
            const Value& key = field.key;
            if (key.kind == Kind::Text)
                textKeys.push_back({IdentityOf(GetText(key)), GetText(key)});
            else if (key.kind == Kind::Boolean)
                booleans[key.boolean] = true;
            else if (key.kind == Kind::Number &&
                     !(key.number >= 1 && key.number <= listSize && key.number == std::floor(key.number)))
                numberKeys.push_back(key.number);
        }
        KeepEachNumberOnce(numberKeys);
        KeepEachTextOnce(textKeys, [](IdentifiedText&, const IdentifiedText&) {});
        const std::size_t keyCount = numberKeys.size() + textKeys.size() + std::ranges::count(booleans, true);
        if (keyCount <= kFewestKeysChecked)
            continue;
        const std::size_t firstKey = keys.size();
        for (const double number : numberKeys)
            keys.push_back(LuaHash::KeyOfNumber(number));
        for (const IdentifiedText& text : textKeys)
            keys.push_back(LuaHash::KeyOfText(text.text));
        for (const bool value : {false, true})
            if (booleans[value])
                keys.push_back(LuaHash::KeyOfBoolean(value));

        // The table as it is made, a copy once it has all the keys, and every size between, which a table of these
        // keys may take as keys are set and cleared. Texts and booleans take the low bits of their hash, so the
        // smallest of those sizes bounds the others; numbers their hash modulo an odd number, which differs at each.
        const std::span<const LuaHash::Key> tableKeys = std::span(keys).subspan(firstKey, keyCount);
        const std::uint32_t constructorNodeCount = LuaHash::NodesOfConstructor(keyedCount);
        const std::uint32_t copyNodeCount = LuaHash::PowerOfTwoAtLeast(keyCount);
        for (std::uint32_t nodeCount = std::min(constructorNodeCount, copyNodeCount);
             nodeCount <= std::max(constructorNodeCount, copyNodeCount); nodeCount *= 2)
            if (const std::uint32_t longest = LongestChain(tableKeys, nodeCount, counts); longest > kMostKeysAtOneNode)
                return refuse(table, longest);
        checked.push_back({&table, firstKey, keyCount, constructorNodeCount});
    }

    // The copies one by one: what each searches beyond its share is added up until that passes kFewestNodesPassed. A
    // table is so judged by its own keys, whatever the other tables hold, and the tables that the game keeps without
    // the others pass as they all did. The table that searches the most beyond its share is the one to name.
    std::uint64_t beyondShares = 0;
    const Checked* slowest = nullptr;
    std::uint64_t slowestBeyond = 0;
    std::uint32_t slowestChain = 0;
    for (const Checked& table : checked)
    {
        if (!looks.StillInTimeAfter(table.keyCount))
            return std::nullopt;
        const std::uint64_t share = kNodesPassedPerValue * table.keyCount;
        const LuaHash::Searches searches =
            LuaHash::MostSearches(std::span(keys).subspan(table.firstKey, table.keyCount), 1,
                                  2 * table.constructorNodeCount, share + kFewestNodesPassed - beyondShares, counts);
        const std::uint64_t beyond = searches.nodesPassed > share ? searches.nodesPassed - share : 0;
        beyondShares += beyond;
        if (!slowest || beyond > slowestBeyond)
        {
            slowest = &table;
            slowestBeyond = beyond;
            slowestChain = searches.longestChain;
        }
        if (beyondShares > kFewestNodesPassed)
            return refuse(*slowest->table, slowestChain);
    }
    return std::nullopt;
}

namespace
{

/// A string that the interpreter keeps once in its table of strings.
struct Interned
{
    std::uint64_t identity;
    std::string_view text;
};

/// Keeps each string once, and gives the longest chain of them in a table of `chainCount` strings.
std::uint32_t LongestChainOf(std::vector<Interned>& strings, std::uint32_t chainCount,
                             std::vector<std::uint32_t>& counts)
{
    KeepEachTextOnce(strings, [](Interned&, const Interned&) {});
    std::vector<LuaHash::Key> keys;
    keys.reserve(strings.size());
    for (const Interned& string : strings)
        keys.push_back(LuaHash::KeyOfText(string.text));
    return LongestChain(keys, chainCount, counts);
}

} // namespace

SavedDataText::Chains SavedDataText::MeasureTextChains(std::uint32_t chainCount) const
{
    // The texts of the values, and the strings that saving makes of them while it gathers their text: the "%q" form
    // of a text that needs escapes, and the texts of numbers.
    std::vector<Interned> strings;
    std::string written;
    std::vector<std::size_t> ends;
    std::vector<double> numbers;
    std::uint32_t longestList = 0;
    const auto gather = [&](const Value& value) {
        if (value.kind == Kind::Text)
        {
            const std::string_view text = GetText(value);
            strings.push_back({IdentityOf(text), text});
            if (value.writesEscapes)
            {
                AddQuotedForm(text, written);
                ends.push_back(written.size());
            }
        }
        else if (value.kind == Kind::Number && std::isfinite(value.number) && value.number != 0)
        {
            numbers.push_back(value.number);
        }
    };
    gather(root);
    for (const std::vector<Field>& fieldsAtDepth : fields)
        for (const Field& field : fieldsAtDepth)
        {
            gather(field.key);
            gather(field.value);
        }
    // The serializer writes each value of a list with its index as a key.
    for (const Table& table : tables)
        longestList = std::max(longestList, table.listCount);
    for (std::uint32_t index = 1; index <= longestList; ++index)
        numbers.push_back(index);

    Chains chains;
    std::vector<std::uint32_t> counts;
    chains.ofTexts = LongestChainOf(strings, chainCount, counts);
    chains.textCount = strings.size();

    KeepEachNumberOnce(numbers);
    for (const double number : numbers)
        AddNumberTexts(number, written, ends);
    for (std::size_t start = 0; const std::size_t end : ends)
    {
        const std::string_view text = std::string_view(written).substr(start, end - start);
        strings.push_back({IdentityOf(text), text});
        start = end;
    }
    for (const std::string_view text : kGameStrings)
        strings.push_back({IdentityOf(text), text});
    chains.ofStrings = LongestChainOf(strings, chainCount, counts);
    chains.stringCount = strings.size();
    return chains;
}

std::optional<std::string> SavedDataText::FindValuesHashedAlike(const StillInTime& stillInTime,
                                                                std::uint32_t stringChains) const
{
    std::vector<std::uint32_t> counts;
    if (std::optional<std::string> problem = FindKeysHashedAlike(stillInTime, counts))
        return problem;
    if (!stillInTime())
        return std::nullopt;
    const Chains chains = MeasureTextChains(stringChains);
    if (chains.ofTexts > kMostAlikeInOneChain)
        return Format("%u of its %zu texts are ones that Lua hashes alike", chains.ofTexts, chains.textCount).str();
    if (chains.ofStrings > kMostAlikeInOneChain)
        return Format("%u of the %zu texts that it holds, that saving makes of it and that the game always makes are "
                      "ones that Lua hashes alike",
                      chains.ofStrings, chains.stringCount)
            .str();
    return std::nullopt;
}

} // namespace QV
