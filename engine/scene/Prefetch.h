#pragma once

#include "engine/scene/Modifier.h"

namespace QV
{

/// For a walk of the list that has come to `index`: starts loading a later entry into the processor's cache. Long lists
/// are bound by the memory, and would otherwise wait for one entry after the other.
inline void PrefetchAhead(const ModifierList& list, std::size_t index)
{
    constexpr std::size_t Distance = 8;
    constexpr std::size_t CacheLine = 64;
    if (index + Distance >= list.size())
        return;

    const auto* modifier = reinterpret_cast<const char*>(list[index + Distance].get());
    for (std::size_t offset = 0; offset < sizeof(Modifier); offset += CacheLine)
        __builtin_prefetch(modifier + offset);
}

} // namespace QV
