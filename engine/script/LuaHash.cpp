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

std::uint32_t LongestChain(std::span<const Key> keys, std::uint32_t nodeCount, std::vector<std::uint32_t>& counts)
{
    counts.assign(nodeCount, 0);
    std::uint32_t longest = 0;
    for (const Key key : keys)
        longest = std::max(longest, ++counts[NodeOf(key, nodeCount)]);
    return longest;
}

} // namespace QV::LuaHash
