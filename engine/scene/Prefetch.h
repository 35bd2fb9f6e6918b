#pragma once

#include "engine/scene/Modifier.h"

// A walk of thousands of nodes or modifiers is bound by the memory. These start loading into the processor's cache what
// it comes to next, so that it need not wait for one object after the other.

namespace QV
{

/// Null is allowed.
template <class T>
[[gnu::always_inline]] inline void Prefetch(const T* object)
{
    constexpr std::size_t CacheLine = 64;
    for (std::size_t offset = 0; object && offset < sizeof(T); offset += CacheLine)
        __builtin_prefetch(reinterpret_cast<const char*>(object) + offset);
}

/// For a walk of the list that has come to `index`. Most entries are groups around one step, so there are three
/// stages, each of which reads what the one before has fetched: the entry, its list of steps, its first step.
[[gnu::always_inline]] inline void PrefetchAhead(const ModifierList& list, std::size_t index)
{
    constexpr std::size_t Stage = 4;
    if (index + 3 * Stage >= list.size())
        return;

    Prefetch(list[index + 3 * Stage].get());
    Prefetch(list[index + 2 * Stage]->GetContents().data());
    if (const ModifierList& steps = list[index + Stage]->GetContents(); !steps.empty())
        Prefetch(steps.front().get());
}

} // namespace QV
