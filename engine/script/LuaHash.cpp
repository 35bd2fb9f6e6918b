#include "engine/script/LuaHash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace QV::LuaHash
{

std::uint32_t OfText(std::string_view text)
{
    // The interpreter keeps only the low 32 bits of the length.
    auto hash = static_cast<std::uint32_t>(text.size());
    const std::size_t step = (text.size() >> 5) + 1;
    for (std::size_t rest = text.size(); rest >= step; rest -= step)
        hash ^= (hash << 5) + (hash >> 2) + static_cast<unsigned char>(text[rest - 1]);
    return hash;
}

Key KeyOfText(std::string_view text)
{
    return {OfText(text), false};
}

Key KeyOfNumber(double number)
{
    // Zero of either sign takes the first node, as a hash of 0 taken by the low bits does.
    if (number == 0)
        return {0, false};
    std::uint32_t words[2];
    static_assert(sizeof words == sizeof number);
    std::memcpy(words, &number, sizeof number);
    return {words[0] + words[1], true};
}

Key KeyOfBoolean(bool value)
{
    return {value ? 1u : 0u, false};
}

std::uint32_t NodeOf(Key key, std::uint32_t nodeCount)
{
    return key.byModulo ? key.hash % ((nodeCount - 1) | 1) : key.hash & (nodeCount - 1);
}

std::uint32_t RoundSizeHint(std::uint32_t count)
{
    if (count < 8)
        return count;
    int exponent = 0;
    std::uint64_t mantissa = count;
    while (mantissa >= 16)
    {
        mantissa = (mantissa + 1) >> 1;
        ++exponent;
    }
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(mantissa << exponent, UINT32_MAX));
}

std::uint32_t PowerOfTwoAtLeast(std::uint64_t count)
{
    return static_cast<std::uint32_t>(std::bit_ceil(std::clamp<std::uint64_t>(count, 1, std::uint64_t{1} << 31)));
}

std::uint32_t NodesOfConstructor(std::uint32_t keyedFields)
{
    return PowerOfTwoAtLeast(RoundSizeHint(keyedFields));
}

Searches MostSearches(std::span<const Key> keys, std::uint32_t smallestNodeCount, std::uint32_t largestNodeCount,
                      std::uint64_t enough, std::vector<std::uint32_t>& counts)
{
    Searches most;
    std::uint64_t mostAtOneSize = 0;
    std::vector<std::uint32_t> chainsOfLength;
    for (std::uint64_t nodeCount = largestNodeCount; nodeCount >= smallestNodeCount && most.nodesPassed <= enough;
         nodeCount /= 2)
    {
        counts.assign(nodeCount, 0);
        std::uint32_t longest = 0;
        for (const Key key : keys)
            longest = std::max(longest, ++counts[NodeOf(key, static_cast<std::uint32_t>(nodeCount))]);

        // The n-th key of a chain passes the n - 1 before it.
        std::uint64_t passed = 0;
        if (keys.size() <= nodeCount)
        {
            for (const std::uint64_t length : counts)
                passed += length * (length - 1) / 2;
        }
        else
        {
            chainsOfLength.assign(std::size_t{longest} + 1, 0);
            for (const std::uint32_t count : counts)
                ++chainsOfLength[count];
            std::uint64_t keysLeft = nodeCount;
            for (std::uint64_t length = longest; length > 0 && keysLeft > 0; --length)
            {
                const std::uint64_t wholeChains = std::min<std::uint64_t>(chainsOfLength[length], keysLeft / length);
                passed += wholeChains * (length * (length - 1) / 2);
                keysLeft -= wholeChains * length;
                if (wholeChains < chainsOfLength[length])
                {
                    // The keys left are fewer than a chain holds.
                    passed += keysLeft * (keysLeft - 1) / 2;
                    keysLeft = 0;
                }
            }
        }
        most.nodesPassed += passed;
        if (nodeCount == largestNodeCount || passed > mostAtOneSize)
        {
            mostAtOneSize = passed;
            most.longestChain = longest;
        }
        if (nodeCount == 1)
            break;
    }
    return most;
}

} // namespace QV::LuaHash
