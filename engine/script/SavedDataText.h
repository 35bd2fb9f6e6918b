#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace QV
{

/// Saved data as a text of the form that the game writes, `name = {...}`: one name assigned a literal, a table of
/// literal keys and values as Lua writes and reads them. Reading it runs nothing: any other text is refused, and so is
/// one whose texts or keys would take the interpreter more than time in step with their number to make, because its
/// hash puts too many of them into one chain.
///
/// Apart from the game's own form, a table may spell its keys as names (`coins = 5`) and hold values without keys
/// (`{'a', 'b'}`), and a text may be written in any of Lua's forms of a literal text. Numbers are written in decimals,
/// and a number divided by zero gives the infinities and NaN. Tables may hold no tables, nil or NaN as keys.
class SavedDataText
{
public:
    enum class Kind : std::uint8_t
    {
        /// The key of a value that the table holds without one, at the next index.
        None,
        /// As a value, it leaves a hole in a list: the game writes none.
        Nil,
        Boolean,
        Number,
        Text,
        Table,
    };

    struct Value
    {
        Kind kind = Kind::None;
        bool boolean = false;
        /// A text that the saved text holds as it is, without escapes, and that is read from there.
        bool isVerbatim = false;
        /// A text that holds bytes that are written again as escapes: a zero byte, a double quote, a backslash or a
        /// line break.
        bool writesEscapes = false;
        union
        {
            double number = 0;
            /// A text's place in the saved text when it is verbatim, else in `texts`; or a table's index.
            struct
            {
                std::uint32_t index;
                std::uint32_t size;
            } place;
        };
    };

    struct Field
    {
        Value key;
        Value value;
    };

    struct Table
    {
        std::uint32_t firstField = 0;
        std::uint32_t fieldCount = 0;
        /// Fields without a key, which Lua keeps apart from the nodes of the others.
        std::uint32_t listCount = 0;
        /// Where it begins, for the log.
        int line = 0;
        /// How deeply it is nested, the root being 0.
        std::uint32_t depth = 0;
    };

    /// False once the caller wants the read to end.
    using StillInTime = std::function<bool()>;

    /// Why a text is not read.
    struct Refusal
    {
        std::string reason;
        /// Whether the text begins as saved data does, assigning a name, which a scrambled one read as it is does not.
        bool assignsName = false;
    };

    /// Reads a text that assigns one literal to `name` (such as "QV.registry"). Gives why not, when it does not,
    /// or when its value would be refused by the limits of saved data: nested more than `maxDepth` deep, or taking
    /// more than `maxBytes` when it is written again. Its texts refer to `text`, which must outlive it.
    static std::variant<SavedDataText, Refusal> Read(std::string_view text, std::string_view name, int maxDepth,
                                                     std::int64_t maxBytes, const StillInTime& stillInTime);

    const Value& GetRoot() const { return root; }
    const Table& GetTable(const Value& value) const { return tables[value.place.index]; }
    std::span<const Field> GetFields(const Table& table) const
    {
        return std::span(fields[table.depth]).subspan(table.firstField, table.fieldCount);
    }
    std::string_view GetText(const Value& value) const
    {
        return (value.isVerbatim ? source : std::string_view(texts)).substr(value.place.index, value.place.size);
    }

    /// Saved data in the interpreter's one table of strings, by their hashes: the texts that its values hold, which
    /// stay there while they are held, and the strings that making the values and checking them by saving make.
    struct Strings
    {
        struct Held
        {
            /// What tells the text apart from the others.
            std::uint64_t identity;
            std::uint32_t hash;
        };
        /// Each text that the values hold, once, in the order of their identities.
        std::vector<Held> held;
        struct Made
        {
            std::uint32_t hash;
            /// At each read.
            std::uint64_t count;
        };
        /// Each string that a read makes, once, with how often it makes it, which the names of types are too.
        std::vector<Made> made;
        /// The strings that a read makes but the names of types, counted each time.
        std::uint64_t madeCount = 0;
        /// The nodes of the data's own strings that a read's searches pass.
        std::uint64_t nodesPassed = 0;
    };

    /// Why making the values would take the interpreter longer than in step with their number, if it would: so many of
    /// the texts, or of the tables' keys, share chains of its hash that the searches of those chains, as they are made
    /// or copied key by key, as each text is made and each key set again, and as the name of each one's type is asked
    /// for, would pass far more nodes than there are values. The chains hold `othersHeld` too, the strings of the other
    /// saved data that the interpreter holds, whose reads search this data's chains in turn. Empty also when the caller
    /// asks to end. Once it is empty, `strings` holds this data's own.
    std::optional<std::string> FindValuesHashedAlike(const StillInTime& stillInTime, const Strings& othersHeld,
                                                     Strings& strings) const;

private:
    friend class SavedDataParser;

    /// Each string that making the values, and checking them by saving, makes, once.
    struct MadeStrings;

    std::optional<std::string> FindKeysHashedAlike(const StillInTime& stillInTime,
                                                   std::vector<std::uint32_t>& counts) const;
    MadeStrings GatherStrings() const;
    /// Also gives the nodes that the searches of the strings would pass, when they are not refused.
    static std::optional<std::string> FindTextsHashedAlike(const MadeStrings& made, std::vector<std::uint32_t>& counts,
                                                           std::uint64_t& nodesPassed);
    static std::optional<std::string> FindTextsHashedAlikeWithOthers(const Strings& own, const Strings& others);

    Value root;
    /// The saved text, which holds most texts as they are.
    std::string_view source;
    /// The texts that it holds in another form, with escapes or in long brackets.
    std::string texts;
    std::vector<Table> tables;
    /// The fields of the tables of each depth, one table after the other.
    std::vector<std::vector<Field>> fields;
};

} // namespace QV
