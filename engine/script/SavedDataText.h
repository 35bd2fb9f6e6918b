#pragma once

#include <cstddef>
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

    /// The most strings of a saved file that may share one chain of the interpreter's table of strings, when it has the
    /// fewest chains that it has while it holds the file. Chains only split as that table grows, so a file within it
    /// stays within it at every size, and so does every part of the file that the game keeps, with what saving makes
    /// of that part. Each search of a string, whoever makes it, passes at most this many of each file, a third of a
    /// microsecond. The files that the game writes fill seven at most, also with 1,570 profiles. Lists of long texts
    /// that differ only in bytes that the hash skips fill a hundred for each text of a hash, and a few such hashes
    /// share a chain at that size; ten thousand of those texts, or 300,000 numbers, fill about 200. Files made to share
    /// a chain fill it with hundreds or thousands.
    static constexpr std::uint32_t kMostAlikeInOneChain = 256;
    /// The most keys of one of its tables that may share one main node, at each size that the table has once it holds
    /// them all: as it is made, as it is copied, and those between. The keys of a table, unlike the strings of the
    /// whole file, are judged at the sizes that the table itself has, where the tables of the game's files fill five at
    /// most; what a copy searches as it grows to them is judged by the number of its keys.
    static constexpr std::uint32_t kMostKeysAtOneNode = 160;

    /// Why making the values, or anything that the game makes once they are held, would take the interpreter longer
    /// than in step with their number, if it would: more than kMostAlikeInOneChain of their strings, with those that
    /// saving makes of them and that the game always makes, share a chain of a table of `stringChains` strings, the
    /// fewest that the interpreter has while it holds them; or more than kMostKeysAtOneNode of a table's keys share a
    /// main node; or the copies of tables that are made key by key would pass, as they grow, many more nodes than each
    /// table has keys. It looks at this data alone. Empty also when the caller asks to end.
    std::optional<std::string> FindValuesHashedAlike(const StillInTime& stillInTime, std::uint32_t stringChains) const;

    /// Makes the value through `maker` as a table constructor of the same text makes it: a table is opened, then its
    /// fields with keys are made as they come, the key first, and those without one fifty at a time, before the field
    /// that follows the fiftieth and at the end. `maker` has Scalar(value), OpenTable(table), SetKeyed() once a key
    /// and its value are made, and SetListed(index) once a value without a key is.
    template <typename Maker>
    void Make(const Value& value, Maker& maker) const
    {
        if (value.kind != Kind::Table)
        {
            maker.Scalar(value);
            return;
        }
        const Table& table = GetTable(value);
        maker.OpenTable(table);
        const std::span<const Field> tableFields = GetFields(table);
        std::size_t firstPending = 0;
        std::size_t pendingCount = 0;
        std::uint32_t listIndex = 0;
        const auto flush = [&](std::size_t upTo) {
            for (std::size_t index = firstPending; index < upTo && pendingCount > 0; ++index)
            {
                if (tableFields[index].key.kind != Kind::None)
                    continue;
                Make(tableFields[index].value, maker);
                maker.SetListed(++listIndex);
                --pendingCount;
            }
            firstPending = upTo;
        };
        for (std::size_t index = 0; index < tableFields.size(); ++index)
        {
            if (pendingCount == kListItemsPerFlush)
                flush(index);
            const Field& field = tableFields[index];
            if (field.key.kind == Kind::None)
            {
                if (pendingCount++ == 0)
                    firstPending = index;
                continue;
            }
            Make(field.key, maker);
            Make(field.value, maker);
            maker.SetKeyed();
        }
        flush(tableFields.size());
    }

private:
    friend class SavedDataParser;

    /// What a table constructor keeps in registers before it stores them into the table's list part.
    static constexpr std::size_t kListItemsPerFlush = 50;

    std::optional<std::string> FindKeysHashedAlike(const StillInTime& stillInTime,
                                                   std::vector<std::uint32_t>& counts) const;

    /// The longest chains that the strings of the values would fill, of this data alone, in a table of strings of a
    /// given size.
    struct Chains
    {
        /// Of the texts that the values hold.
        std::uint32_t ofTexts = 0;
        /// Of the strings that the values hold, that saving them makes and that the game always makes.
        std::uint32_t ofStrings = 0;
        /// How many of those strings there are, and of the texts alone.
        std::size_t stringCount = 0;
        std::size_t textCount = 0;
    };

    Chains MeasureTextChains(std::uint32_t chainCount) const;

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
