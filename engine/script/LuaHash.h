#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace QV::LuaHash
{

// Where the interpreter, Lua 5.1, keeps a text or a key. Its strings sit in chains by their hash in one table of
// strings, and a table keeps its keys in nodes, each key in a chain that starts at its main node. Keys, or texts, that
// share a chain are searched one by one, so many of them make every search, and every insertion, slow.

/// The hash of a string, which samples at most 32 of its bytes.
std::uint32_t OfText(std::string_view text);

/// Where a key of a table goes.
struct Key
{
    std::uint32_t hash = 0;
    /// Numbers take their hash modulo an odd number; texts and booleans their hash's low bits.
    bool byModulo = false;
};

Key KeyOfText(std::string_view text);
Key KeyOfNumber(double number);
Key KeyOfBoolean(bool value);

/// The main node of the key in a table of `nodeCount` nodes, a power of two. It is also the chain of a string in a
/// table of strings of that size.
std::uint32_t NodeOf(Key key, std::uint32_t nodeCount);

/// What a size hint of a table constructor becomes: Lua keeps it in a byte, as (8 + x) * 2^(e - 1), rounded up.
std::uint32_t RoundSizeHint(std::uint32_t count);
/// The nodes of a table that a constructor of `keyedFields` fields with keys made: a power of two, at least 1.
std::uint32_t NodesOfConstructor(std::uint32_t keyedFields);
/// The smallest power of two at or above `count`, and at least 1.
std::uint32_t PowerOfTwoAtLeast(std::uint64_t count);

/// What inserting keys one by one may cost at most: the nodes of their chains that the inserts pass.
struct Searches
{
    std::uint64_t nodesPassed = 0;
    /// The longest chain at the size where the inserts pass the most, of the sizes counted.
    std::uint32_t longestChain = 0;
};

/// The most nodes that inserting the keys could pass in tables of `smallestNodeCount`, twice as many and so on up to
/// `largestNodeCount` nodes, in all. A table holds no more keys than nodes, so at each size the keys that it holds are
/// taken from the fullest chains until there are as many as its nodes, or all of them. The largest sizes come first,
/// and the count stops at the first size that takes it past `enough`. `counts` is scratch space.
Searches MostSearches(std::span<const Key> keys, std::uint32_t smallestNodeCount, std::uint32_t largestNodeCount,
                      std::uint64_t enough, std::vector<std::uint32_t>& counts);

} // namespace QV::LuaHash
