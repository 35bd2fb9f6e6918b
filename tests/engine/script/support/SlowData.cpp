#include "tests/engine/script/support/SlowData.h"

namespace QV::Testing
{

std::string TextsHashedAlike(int count)
{
    // For a text of 40 bytes, the hash takes every second byte from the last one down: the texts differ only in the
    // others.
    constexpr int length = 40;
    std::string list = "{";
    for (int number = 0; number < count; ++number)
    {
        std::string text(length, 'x');
        for (int position = 0, rest = number; position < length; position += 2, rest /= 26)
        {
            text[position] = static_cast<char>('a' + rest % 26);
        }
        list += "'" + text + "',";
    }
    return list + "}";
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

} // namespace QV::Testing
