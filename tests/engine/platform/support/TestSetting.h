#pragma once

#include <cstdlib>
#include <string>

namespace QV::Testing
{

/// The number in that environment variable, with which a developer asks for a longer run or another seed.
inline unsigned GetSetting(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    return text ? std::stoul(text) : fallback;
}

} // namespace QV::Testing
