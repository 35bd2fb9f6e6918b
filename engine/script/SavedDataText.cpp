#include "engine/script/SavedDataText.h"

#include "engine/core/text/Format.h"
#include "engine/script/LuaHash.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <locale.h>

namespace QV
{

namespace
{

/// Why a text is refused, thrown from anywhere in the parser.
struct Refusal
{
    std::string reason;
};

/// The lines of the game's own form are never shorter: Lua's reader of the text counts them so.
constexpr std::int64_t kShortestLine = sizeof "[1] = 1,";
/// How many values are read between two looks at the clock.
constexpr int kValuesPerCheck = 4096;
/// Making the values searches the chain of each text in the table of strings, and of each key in its table, and a copy
/// of a table that is made key by key searches its chains again at each size that it grows through. These searches may
/// pass this many nodes for each value, and kFewestNodesPassed in all however few the values: a fair spread stays well
/// below that, and so do lists of similar names, of long texts that differ only in bytes that the hash skips, and of
/// whole numbers with a common step, which share some chains at some sizes. Values made to share a chain pass it by
/// hundreds of millions.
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

bool IsReserved(std::string_view name)
{
    constexpr std::array<std::string_view, 21> words = {
        "and",   "break", "do",  "else", "elseif", "end",    "false", "for",  "function", "if",   "in",
        "local", "nil",   "not", "or",   "repeat", "return", "then",  "true", "until",    "while"};
    return std::ranges::find(words, name) != words.end();
}

/// The length of the number's text, as the interpreter writes it.
std::int64_t NumberTextLength(double number)
{
    constexpr double wholeDigitsLimit = 1e14;
    if (number > -wholeDigitsLimit && number < wholeDigitsLimit && number == std::floor(number))
    {
        std::int64_t length = number < 0 ? 2 : 1;
        for (auto rest = static_cast<std::int64_t>(std::abs(number)); rest >= 10; rest /= 10)
            ++length;
        return length;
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
        : text(text), maxDepth(maxDepth), bytesLeft(maxBytes), stillInTime(stillInTime),
          pendingFields(static_cast<std::size_t>(maxDepth) + 2)
    {
    }

    void Read(std::string_view name, SavedDataText& into)
    {
        data = &into;
        SkipSpace();
        const std::string assigned = ReadAssignedName();
        SkipSpace();
        Expect('=');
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

    [[noreturn]] void Refuse(std::string reason) const { throw Refusal{std::move(reason)}; }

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
        ++position;
        std::vector<SavedDataText::Field>& pending = pendingFields[static_cast<std::size_t>(depth)];
        pending.clear();
        for (;;)
        {
            SkipSpace();
            if (At('}'))
                break;
            pending.push_back(ReadField(depth + 1));
            if (pending.back().key.kind == Kind::None)
                ++table.listCount;
            SkipSpace();
            if (At(',') || At(';'))
                ++position;
            else if (!At('}'))
                RefuseHere();
        }
        ++position;
        CountBytes(std::ssize(pending) * (depth + kShortestLine));

        table.firstField = static_cast<std::uint32_t>(data->fields.size());
        table.fieldCount = static_cast<std::uint32_t>(pending.size());
        data->fields.insert(data->fields.end(), pending.begin(), pending.end());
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
            field.key = StoreText(name);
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

    Value StoreText(std::string_view content)
    {
        const std::size_t start = data->texts.size();
        data->texts += content;
        return TextFrom(start);
    }

    /// The text that was stored from `start` on.
    Value TextFrom(std::size_t start)
    {
        const std::size_t size = data->texts.size() - start;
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
        const std::size_t start = data->texts.size();
        if (At('['))
            ReadLongText();
        else
            ReadQuotedText();
        return TextFrom(start);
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
        // Most numbers are short whole ones, which need no conversion.
        constexpr std::size_t exactDigits = 15;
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
    /// The text of the numeral that is converted, kept to spare making one for each.
    std::string numeral;
    /// The fields of each open table, which are stored together once it closes.
    std::vector<std::vector<SavedDataText::Field>> pendingFields;
    SavedDataText* data = nullptr;
};

std::variant<SavedDataText, std::string> SavedDataText::Read(std::string_view text, std::string_view name, int maxDepth,
                                                             std::int64_t maxBytes, const StillInTime& stillInTime)
{
    SavedDataText data;
    try
    {
        SavedDataParser(text, maxDepth, maxBytes, stillInTime).Read(name, data);
    }
    catch (const Refusal& refusal)
    {
        return refusal.reason;
    }
    return data;
}

namespace
{

bool TakesTooLong(std::uint64_t nodesPassed, std::uint64_t valueCount)
{
    return nodesPassed > std::max(kNodesPassedPerValue * valueCount, kFewestNodesPassed);
}

/// The serializer writes a text that holds a byte which needs an escape through its "%q" form, a string of its own.
void AddQuotedForm(std::string_view text, std::string& into)
{
    if (text.find_first_of(std::string_view("\0\"\\\n\r", 5)) == std::string_view::npos)
        return;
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
/// followed by "%.17g" when that does not give the number back. The infinities, NaN and zero have texts of their own.
void AddNumberTexts(double number, std::string& into, std::vector<std::size_t>& ends)
{
    if (std::isnan(number) || std::isinf(number) || number == 0)
        return;
    // The texts that printf would write, many times faster.
    const auto add = [&](std::to_chars_result written, const char* text) {
        const std::string_view added(text, static_cast<std::size_t>(written.ptr - text));
        into += added;
        ends.push_back(into.size());
        return added;
    };
    char text[32];
    if (number > -1e14 && number < 1e14 && number == std::floor(number))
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

/// A key of a table, told apart from the others as the interpreter tells them apart.
struct TableKey
{
    LuaHash::Key key;
    SavedDataText::Kind kind;
    double number;
    std::string_view text;

    /// Orders keys by their hash first, so that only keys of the same hash are compared by their values.
    friend bool operator<(const TableKey& left, const TableKey& right)
    {
        if (left.key.hash != right.key.hash)
            return left.key.hash < right.key.hash;
        return std::tie(left.key.byModulo, left.kind, left.number, left.text) <
               std::tie(right.key.byModulo, right.kind, right.number, right.text);
    }

    friend bool operator==(const TableKey& left, const TableKey& right)
    {
        return left.key.hash == right.key.hash && left.key.byModulo == right.key.byModulo && left.kind == right.kind &&
               left.number == right.number && left.text == right.text;
    }
};

} // namespace

std::optional<std::string> SavedDataText::FindValuesHashedAlike(const StillInTime& stillInTime) const
{
    std::vector<std::uint32_t> counts;

    // The interpreter keeps one string of each text in its table of strings.
    struct Text
    {
        std::uint32_t hash;
        std::string_view text;
    };
    std::vector<Text> allTexts;
    // And those that the serializer makes to write the values again, one after the other.
    std::string written;
    std::vector<std::size_t> writtenEnds;
    const auto addText = [&](const Value& value) {
        if (value.kind == Kind::Text)
        {
            allTexts.push_back({LuaHash::OfText(GetText(value)), GetText(value)});
            const std::size_t start = written.size();
            AddQuotedForm(GetText(value), written);
            if (written.size() > start)
                writtenEnds.push_back(written.size());
        }
        else if (value.kind == Kind::Number)
        {
            AddNumberTexts(value.number, written, writtenEnds);
        }
    };
    addText(root);
    for (const Field& field : fields)
    {
        addText(field.key);
        addText(field.value);
    }
    const auto keepEachOnce = [&] {
        std::ranges::sort(allTexts, {}, [](const Text& text) { return std::tuple(text.hash, text.text); });
        const auto [repeated, end] = std::ranges::unique(allTexts, {}, &Text::text);
        allTexts.erase(repeated, end);
    };
    keepEachOnce();
    const std::size_t textCount = allTexts.size();
    for (std::size_t start = 0; const std::size_t end : writtenEnds)
    {
        const std::string_view text = std::string_view(written).substr(start, end - start);
        allTexts.push_back({LuaHash::OfText(text), text});
        start = end;
    }
    keepEachOnce();
    if (!stillInTime())
        return std::nullopt;
    if (allTexts.size() > kFewestKeysChecked)
    {
        // The table of strings grows as they are made, and ends with at least as many chains as them all. At the
        // smaller sizes that it passes, it holds fewer of them, and its chains only join those of the larger ones.
        std::vector<LuaHash::Key> keys;
        keys.reserve(allTexts.size());
        for (const Text& text : allTexts)
            keys.push_back({text.hash, false});
        const std::uint32_t chainCount = LuaHash::PowerOfTwoAtLeast(keys.size());
        const LuaHash::Searches searches = LuaHash::MostSearches(keys, chainCount, chainCount, counts);
        if (TakesTooLong(searches.nodesPassed, keys.size()))
            return Format("%u of its %zu texts are ones that Lua hashes alike", searches.longestChain, textCount).str();
    }

    // A table's keys, but those that its list part holds, share its nodes. It is made with as many as its fields with
    // keys need; a copy grows to that size from one node, and a key more would double it. The searches of all tables
    // count together, so that many tables cannot each take their share of the fewest.
    std::vector<TableKey> tableKeys;
    std::vector<LuaHash::Key> keys;
    std::uint64_t nodesPassed = 0;
    std::uint64_t keyCount = 0;
    const Table* slowest = nullptr;
    LuaHash::Searches slowestSearches;
    for (const Table& table : tables)
    {
        const std::uint32_t keyedCount = table.fieldCount - table.listCount;
        if (keyedCount <= kFewestKeysChecked)
            continue;
        if (!stillInTime())
            return std::nullopt;
        const double listSize = LuaHash::RoundSizeHint(table.listCount);
        tableKeys.clear();
        for (const Field& field : GetFields(table))
        {
            const Value& key = field.key;
            if (key.kind == Kind::Text)
                tableKeys.push_back({LuaHash::KeyOfText(GetText(key)), key.kind, 0, GetText(key)});
            else if (key.kind == Kind::Boolean)
                tableKeys.push_back({LuaHash::KeyOfBoolean(key.boolean), key.kind, 0, {}});
            else if (key.kind == Kind::Number &&
                     !(key.number >= 1 && key.number <= listSize && key.number == std::floor(key.number)))
                tableKeys.push_back({LuaHash::KeyOfNumber(key.number), key.kind, key.number == 0 ? 0 : key.number, {}});
        }
        std::sort(tableKeys.begin(), tableKeys.end());
        tableKeys.erase(std::unique(tableKeys.begin(), tableKeys.end()), tableKeys.end());
        if (tableKeys.size() <= kFewestKeysChecked)
            continue;

        keys.clear();
        for (const TableKey& key : tableKeys)
            keys.push_back(key.key);
        // Number keys take their hash modulo an odd number, which differs at each size.
        const LuaHash::Searches searches =
            LuaHash::MostSearches(keys, 1, 2 * LuaHash::NodesOfConstructor(keyedCount), counts);
        nodesPassed += searches.nodesPassed;
        keyCount += keys.size();
        if (!slowest || searches.nodesPassed > slowestSearches.nodesPassed)
        {
            slowest = &table;
            slowestSearches = searches;
        }
    }
    if (slowest && TakesTooLong(nodesPassed, keyCount))
        return Format("the table at line %d holds %u keys that Lua hashes alike", slowest->line,
                      slowestSearches.longestChain)
            .str();
    return std::nullopt;
}

} // namespace QV
