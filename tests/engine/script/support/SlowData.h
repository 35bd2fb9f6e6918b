#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace QV::Testing
{

/// The bound on reading a saved file for tests of the slow texts below, which reach it at once.
constexpr std::int64_t kShortReadBoundMs = 300;
/// For tests of files of many megabytes, which take seconds to read under the sanitizers: they look at what the file
/// holds, not at how long it takes.
constexpr std::int64_t kUnhurriedReadBoundMs = 60'000;

// Saved data that holds few bytes and takes few instructions, but that would take far longer to read than a start of
// the game may wait. The texts are table constructors or statements, to be put where the game reads them: after
// "playerManager = ", in a profile's entry or after "QV.registry = ".

/// A table constructor of `count` different texts of 40 bytes that Lua 5.1 hashes alike, so that each text that it
/// makes searches all those made before it.
std::string TextsHashedAlike(int count);
/// A table constructor whose `count` keys are such texts: {["..."] = 1, ...}.
std::string KeysHashedAlike(int count);
/// The same as TextsHashedAlike with texts that differ in the bytes that the hash takes.
std::string TextsHashedApart(int count);
/// A table constructor {[1] = "...", [2] = "...", ...} of `count` values that are the first text of TextsHashedAlike,
/// or of TextsHashedApart. Beside all those texts, each of them searches their chain to find its string. Saved, the
/// keys are written as texts of their own.
std::string RepeatsOfTheFirstText(int count, bool ofTextsHashedApart = false);
/// KeysHashedAlike(count) that sets its first key `repeats` times more, each time searching their chain.
std::string KeysSetAgain(int count, int repeats);
/// A table constructor of `nodes` times `perNode` keys of 40 bytes, {["..."] = 1, ...}: Lua 5.1 hashes those of one
/// node alike, and those of two nodes apart in the low 12 bits. In a table of 4,096 nodes or more they fill `nodes`
/// nodes; a copy that grows to that size from one node puts more and more of them into each node on the way.
std::string KeysInCrowdedNodes(int nodes, int perNode);
/// A table constructor of `count` texts of 40 bytes that Lua 5.1 hashes alike, and into the chain of `text` in its
/// table of strings of up to 2^20 chains: the strings that saving makes of numbers and booleans, and the names of
/// types that it asks for.
std::string TextsHashedLike(std::string_view text, int count);

/// A table constructor of `count` texts of 10 bytes that Lua 5.1 hashes into the chain of `text` in its table of
/// strings of up to 2^14 chains: the hash takes all their bytes, and they are found by trying.
std::string ShortTextsHashedLike(std::string_view text, int count);
/// A table constructor of `count` texts of 10 bytes that Lua 5.1 hashes alike in the low 16 bits of their hash, and so
/// into one chain of its table of strings of up to 2^16 chains. Half of them differ from the other half in bit 16: at
/// 2^17 chains and more, they take two chains of half as many. They are found by trying, always the same ones.
std::string ShortTextsHashedAlikeBelowBit16(int count);
/// A table constructor of `count` numbers, {0.5, 7.5, ...}, whose texts as saving writes them ("%.14g") Lua 5.1 hashes
/// into one chain of its table of strings of up to 2^12 chains.
std::string NumbersWrittenAlike(int count);

/// A table constructor of `count` texts of 40 bytes, each with a quote first, that Lua 5.1 hashes apart, but whose
/// forms as "%q" writes them it hashes alike: the hash takes every second byte, and the escape shifts them by one.
std::string QuotedTextsHashedAlike(int count);
/// A table constructor of `count` different keys of 24 bytes, {["..."] = 1, ...}, that Lua 5.1 hashes apart, but whose
/// lines as a table of them is saved, "\n\t[\"...\"] = 1,", it would hash alike: 35 bytes, of which the hash takes
/// every second one, and the keys differ only in the others.
std::string KeysOfLinesHashedAlike(int count);

/// Statements that compare a string of 32 MiB with itself until their instructions run out, hours later.
std::string EndlessComparisons();
/// The same with a string of 100 MiB of zero bytes, the slowest to compare, made by doubling a short one so that the
/// text stays small.
std::string EndlessComparisonsOfDoubledString();

// Lua 5.1 hashes a number key by the sum of the two 32-bit words of the double, modulo (nodes - 1) | 1. The keys below
// are whole numbers between 2^52 and 2^53, all of whose sums leave the same remainder at one node count.

/// Statements that put 2^(nodesLog2 - 1) + 1 number keys into a new table one by one, and then the rest of the text.
/// Up to 2^(nodesLog2 - 1) nodes the keys are spread over many chains; the insert that grows the table to
/// 2^nodesLog2 nodes puts them all into one, inside a single instruction, where every insert searches the chain.
std::string RehashingNumberKeys(int nodesLog2);
/// The same keys as a table constructor {[key] = 1, ...}, which gives its table 2^nodesLog2 nodes from the start.
std::string RehashingNumberKeysAsData(int nodesLog2);
/// The nodes of the hash part that Lua 5.1 gives the table of a constructor of `fields` keyed fields: it writes the
/// count as a "floating byte" (eeeeexxx, (1xxx) * 2^(eeeee - 1)), rounded up, and takes the power of two at or above
/// that.
std::int64_t ConstructorNodeCount(int fields);
/// A table constructor of `fields` number keys that share one node at ConstructorNodeCount(fields) nodes, and are
/// spread at half and at twice as many.
std::string KeysCollidingAtConstructorSize(int fields);
/// A table constructor of `count` number keys that share one node at ConstructorNodeCount(count + repeats) nodes, and
/// that sets the first of them `repeats` times more.
std::string NumberKeysSetAgain(int count, int repeats);

} // namespace QV::Testing
