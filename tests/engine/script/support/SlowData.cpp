#include "tests/engine/script/support/SlowData.h"

#include "engine/script/LuaHash.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace QV::Testing
{

namespace
{

/// Texts of `length` bytes that differ only in the bytes at `firstVaried`, two bytes on and so on. The first of those
/// changes the most often, or with `lastFirst` the last, so that texts of one hash have their first difference late,
/// and take long to tell apart.
std::vector<std::string> TextsVariedEverySecondByte(int count, int length, int firstVaried, bool lastFirst = false)
{
    const int lastVaried = firstVaried + (length - 1 - firstVaried) / 2 * 2;
    std::vector<std::string> texts;
    for (int number = 0; number < count; ++number)
    {
        std::string text(static_cast<std::size_t>(length), 'x');
        for (int step = 0, rest = number; firstVaried + 2 * step < length; ++step, rest /= 26)
        {
            const int position = lastFirst ? lastVaried - 2 * step : firstVaried + 2 * step;
            text[static_cast<std::size_t>(position)] = static_cast<char>('a' + rest % 26);
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

/// The texts of 40 bytes that TextsHashedAlike gives.
std::vector<std::string> TextsOfOneHash(int count)
{
    // For a text of 40 bytes, the hash takes every second byte from the last one down: the texts differ only in the
    // others.
    return TextsVariedEverySecondByte(count, 40, 0);
}

/// Spells `number` in letters into the bytes of a text of 40 bytes that the hash takes, those at odd positions.
void SpellHashedBytes(std::string& text, int number)
{
    for (int position = 1, rest = number; position < 40; position += 2, rest /= 26)
    {
        text[static_cast<std::size_t>(position)] = static_cast<char>('a' + rest % 26);
    }
}

/// A text of TextsOfOneHash with the bytes that the hash takes from `hashed`, so that it hashes as `hashed` does.
std::string WithHashedBytesOf(std::string alike, const std::string& hashed)
{
    for (std::size_t position = 1; position < alike.size(); position += 2)
    {
        alike[position] = hashed[position];
    }
    return alike;
}

/// Keys whose hashes share one remainder at one node count, and how they are made, which RehashingNumberKeys writes as
/// code. Key i is base + (i % spread) * modulus + (i / spread) * (2^32 - 1), a whole number in [2^52, 2^53): its high
/// word is 0x43300000 + i / spread, its low word what is left, and their sum 0x43300000 + base - 2^52 + (i % spread) *
/// modulus never wraps. The keys of one remainder of i % spread differ by multiples of the modulus, and the modulus of
/// half as many nodes is about half of it, so there they take `spread` chains.
struct CollidingKeys
{
    explicit CollidingKeys(int nodesLog2, std::int64_t count) : count(count)
    {
        const std::int64_t nodes = std::int64_t{1} << nodesLog2;
        modulus = std::max<std::int64_t>((nodes - 1) | 1, 1);
        const std::int64_t roomForSums = (std::int64_t{1} << 32) - 0x43300000 - kLowestSum - 1;
        spread = std::max<std::int64_t>(std::min(roomForSums / modulus, nodes / 2 - 1), 1);
        assert((count + spread - 1) / spread <= kLowestSum);
    }

    std::int64_t Key(std::int64_t index) const { return kBase + index % spread * modulus + index / spread * kHighStep; }

    /// Also the most keys that may share a sum: the low word is the sum less the high word's part.
    static constexpr std::int64_t kLowestSum = std::int64_t{1} << 20;
    static constexpr std::int64_t kBase = (std::int64_t{1} << 52) + kLowestSum;
    /// One more in the high word, one less in the low one.
    static constexpr std::int64_t kHighStep = (std::int64_t{1} << 32) - 1;
    std::int64_t count;
    std::int64_t modulus;
    std::int64_t spread;
};

/// With the first key set `repeats` times more at the end.
std::string AsData(const CollidingKeys& keys, int repeats = 0)
{
    std::string table = "{";
    for (std::int64_t index = 0; index < keys.count; ++index)
    {
        table += "[" + std::to_string(keys.Key(index)) + "] = 1,";
    }
    for (int repeat = 0; repeat < repeats; ++repeat)
    {
        table += "[" + std::to_string(keys.Key(0)) + "] = 1,";
    }
    return table + "}";
}

/// The power of two of the nodes that a constructor of `fields` keyed fields makes.
int ConstructorNodesLog2(int fields)
{
    int nodesLog2 = 0;
    while ((std::int64_t{1} << nodesLog2) < ConstructorNodeCount(fields))
    {
        ++nodesLog2;
    }
    return nodesLog2;
}

/// The texts of 40 bytes that TextsHashedApart gives: the hash takes the bytes at odd positions.
std::vector<std::string> TextsOfHashesApart(int count)
{
    return TextsVariedEverySecondByte(count, 40, 1);
}

} // namespace

std::string TextsHashedAlike(int count)
{
    std::string list = "{";
    for (const std::string& text : TextsOfOneHash(count))
    {
        list += "'" + text + "',";
    }
    return list + "}";
}

std::string KeysHashedAlike(int count)
{
    std::string table = "{";
    for (const std::string& text : TextsOfOneHash(count))
    {
        table += "[\"" + text + "\"] = 1,";
    }
    return table + "}";
}

std::string TextsHashedApart(int count)
{
    std::string list = "{";
    for (const std::string& text : TextsOfHashesApart(count))
    {
        list += "'" + text + "',";
    }
    return list + "}";
}

std::string RepeatsOfTheFirstText(int count, bool ofTextsHashedApart)
{
    const std::string first = (ofTextsHashedApart ? TextsOfHashesApart(1) : TextsOfOneHash(1)).front();
    std::string table = "{";
    for (int key = 1; key <= count; ++key)
    {
        table += "[" + std::to_string(key) + "] = '" + first + "',";
    }
    return table + "}";
}

std::string KeysSetAgain(int count, int repeats)
{
    const std::string keys = KeysHashedAlike(count);
    const std::string first = keys.substr(1, keys.find(',') - 1);
    std::string table = keys.substr(0, keys.size() - 1);
    for (int repeat = 0; repeat < repeats; ++repeat)
    {
        table += first + ",";
    }
    return table + "}";
}

std::string KeysInCrowdedNodes(int nodes, int perNode)
{
    // The texts of one node take their bytes at odd positions, which the hash takes, from one text, and those of two
    // nodes from two texts whose hashes differ in their low bits.
    constexpr std::uint32_t lowBits = (1u << 12) - 1;
    std::vector<bool> isTaken(lowBits + 1, false);
    const std::vector<std::string> alike = TextsOfOneHash(perNode);
    std::string hashed(40, 'x');
    std::string table = "{";
    for (int number = 0, filled = 0; filled < nodes; ++number)
    {
        SpellHashedBytes(hashed, number);
        const std::uint32_t node = LuaHash::OfText(hashed) & lowBits;
        if (isTaken[node])
        {
            continue;
        }
        isTaken[node] = true;
        ++filled;
        for (const std::string& key : alike)
        {
            table += "[\"" + WithHashedBytesOf(key, hashed) + "\"] = 1,";
        }
    }
    return table + "}";
}

std::string TextsHashedLike(std::string_view text, int count)
{
    // Their bytes at odd positions, which the hash takes, are chosen so that its low bits are those of the text's hash.
    constexpr std::uint32_t lowBits = (1u << 20) - 1;
    const std::uint32_t wanted = LuaHash::OfText(text) & lowBits;
    std::string taken(40, 'x');
    for (int number = 0; (LuaHash::OfText(taken) & lowBits) != wanted; ++number)
    {
        SpellHashedBytes(taken, number);
    }
    std::string list = "{";
    for (const std::string& alike : TextsOfOneHash(count))
    {
        list += "'" + WithHashedBytesOf(alike, taken) + "',";
    }
    return list + "}";
}

std::string ShortTextsHashedLike(std::string_view text, int count)
{
    constexpr std::uint32_t lowBits = (1u << 14) - 1;
    const std::uint32_t wanted = LuaHash::OfText(text) & lowBits;
    std::string list = "{";
    std::string tried = "t000000000";
    for (int number = 0, found = 0; found < count; ++number)
    {
        for (int position = 9, rest = number; position > 0; --position, rest /= 26)
        {
            tried[static_cast<std::size_t>(position)] = static_cast<char>('a' + rest % 26);
        }
        if ((LuaHash::OfText(tried) & lowBits) == wanted)
        {
            list += "'" + tried + "',";
            ++found;
        }
    }
    return list + "}";
}

std::string ShortTextsHashedAlikeBelowBit16(int count)
{
    constexpr std::size_t length = 10;
    constexpr std::uint32_t lowBits = (1u << 16) - 1;
    constexpr std::uint32_t bit16 = 1u << 16;
    // The hash takes the bytes from the last to the first, and of a text of 10 bytes all of them, each as this step
    // does. The last eight are set once for the 676 texts that the first two then make, so that a try costs one step.
    const auto take = [](std::uint32_t hash, char byte) {
        return hash ^ ((hash << 5) + (hash >> 2) + static_cast<unsigned char>(byte));
    };
    const std::uint32_t wanted = LuaHash::OfText(std::string(length, 'a'));
    const int wantedOfHalf[2] = {count / 2, count - count / 2};
    std::vector<std::string> halves[2];
    std::string tried(length, 'a');
    for (int number = 0; std::ssize(halves[0]) < wantedOfHalf[0] || std::ssize(halves[1]) < wantedOfHalf[1]; ++number)
    {
        auto hashOfRest = static_cast<std::uint32_t>(length);
        for (std::size_t position = length - 1, rest = static_cast<std::size_t>(number); position >= 2;
             --position, rest /= 26)
        {
            tried[position] = static_cast<char>('a' + rest % 26);
            hashOfRest = take(hashOfRest, tried[position]);
        }
        for (char second = 'a'; second <= 'z'; ++second)
        {
            const std::uint32_t hashOfSecond = take(hashOfRest, second);
            for (char first = 'a'; first <= 'z'; ++first)
            {
                const std::uint32_t hash = take(hashOfSecond, first);
                const int half = (hash & bit16) == (wanted & bit16) ? 0 : 1;
                if ((hash & lowBits) == (wanted & lowBits) && std::ssize(halves[half]) < wantedOfHalf[half])
                {
                    tried[0] = first;
                    tried[1] = second;
                    assert(LuaHash::OfText(tried) == hash);
                    halves[half].push_back(tried);
                }
            }
        }
    }
    std::string list = "{";
    for (const std::vector<std::string>& half : halves)
    {
        for (const std::string& text : half)
        {
            list += "'" + text + "',";
        }
    }
    return list + "}";
}

std::string NumbersWrittenAlike(int count)
{
    // A whole number and a half is written as it is read, "7.5", and the hash takes all of its bytes.
    constexpr std::uint32_t lowBits = (1u << 12) - 1;
    std::string list = "{";
    for (int whole = 0, found = 0; found < count; ++whole)
    {
        const std::string text = std::to_string(whole) + ".5";
        if ((LuaHash::OfText(text) & lowBits) == (LuaHash::OfText("0.5") & lowBits))
        {
            list += text + ",";
            ++found;
        }
    }
    return list + "}";
}

std::string QuotedTextsHashedAlike(int count)
{
    // The text's hash takes the bytes at odd positions; that of its quoted form, 43 bytes long, those at even ones.
    std::string list = "{";
    for (std::string text : TextsVariedEverySecondByte(count, 40, 1))
    {
        text[0] = '"';
        list += "'" + text + "',";
    }
    return list + "}";
}

std::string KeysOfLinesHashedAlike(int count)
{
    // The key's hash takes all of its bytes; that of its line, where the key begins at the fifth byte, those at even
    // positions of the key.
    std::string table = "{";
    for (const std::string& text : TextsVariedEverySecondByte(count, 24, 1, true))
    {
        table += "[\"" + text + "\"] = 1,";
    }
    return table + "}";
}

std::string EndlessComparisons()
{
    std::string code = "local part = '" + std::string(1 << 20, 'x') + "' local long = part";
    for (int part = 1; part < 32; ++part)
    {
        code += " .. part";
    }
    return code + " while true do if long < long then end end";
}

std::string EndlessComparisonsOfDoubledString()
{
    // 25 * 2^22 bytes are 100 MiB. Lua compares strings that hold zero bytes piece by piece, from one to the next.
    std::string code = "local long = '";
    for (int byte = 0; byte < 25; ++byte)
    {
        code += "\\0";
    }
    return code + "' for _ = 1, 22 do long = long .. long end while true do if long < long then end end";
}

std::string RehashingNumberKeys(int nodesLog2)
{
    const CollidingKeys keys(nodesLog2, (std::int64_t{1} << (nodesLog2 - 1)) + 1);
    const std::string spread = std::to_string(keys.spread);
    return "local keys = {}\n"
           "for i = 0, " +
           std::to_string(keys.count - 1) +
           " do\n"
           "    local rest = i % " +
           spread + "\n    keys[" + std::to_string(CollidingKeys::kBase) + " + rest * " + std::to_string(keys.modulus) +
           " + (i - rest) / " + spread + " * " + std::to_string(CollidingKeys::kHighStep) +
           "] = true\n"
           "end\n";
}

std::string RehashingNumberKeysAsData(int nodesLog2)
{
    return AsData(CollidingKeys(nodesLog2, (std::int64_t{1} << (nodesLog2 - 1)) + 1));
}

std::int64_t ConstructorNodeCount(int fields)
{
    // As the compiler writes the count, and as the interpreter reads it back.
    unsigned int mantissa = static_cast<unsigned int>(fields);
    int exponent = 0;
    while (mantissa >= 16)
    {
        mantissa = (mantissa + 1) >> 1;
        ++exponent;
    }
    const std::int64_t slots = mantissa < 8 ? mantissa : std::int64_t{mantissa} << exponent;
    std::int64_t nodes = slots == 0 ? 0 : 1;
    while (nodes < slots)
    {
        nodes *= 2;
    }
    return nodes;
}

std::string KeysCollidingAtConstructorSize(int fields)
{
    return AsData(CollidingKeys(ConstructorNodesLog2(fields), fields));
}

std::string NumberKeysSetAgain(int count, int repeats)
{
    return AsData(CollidingKeys(ConstructorNodesLog2(count + repeats), count), repeats);
}

} // namespace QV::Testing
