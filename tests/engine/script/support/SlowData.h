#pragma once

#include <cstdint>
#include <string>

namespace QV::Testing
{

/// The bound on reading a saved file for tests of the slow texts below, which reach it at once.
constexpr std::int64_t kShortReadBoundMs = 300;
/// For tests of files of many megabytes, which take seconds to read under the sanitizers: they look at what the file
/// holds, not at how long it takes.
constexpr std::int64_t kUnhurriedReadBoundMs = 60'000;

// Saved data that holds few bytes and takes few instructions, but that would take far longer to read than a start of
// the game may wait.

/// A table constructor of `count` different texts of 40 bytes that Lua 5.1 hashes alike, so that each text that it
/// makes searches all those made before it.
std::string TextsHashedAlike(int count);

/// Statements that compare a string of 32 MiB with itself until their instructions run out, hours later.
std::string EndlessComparisons();

} // namespace QV::Testing
