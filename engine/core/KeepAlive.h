#pragma once

#include "engine/core/SmartPtr.h"

namespace QV
{

/// Holds an object across a script call. Unlike a plain SmartPtr it is also safe in code that a constructor or a
/// destructor may reach: it is then empty.
template <class T>
[[nodiscard]] SmartPtr<T> KeepAlive(T* object)
{
    return object->IsUnreferenced() ? nullptr : object;
}

} // namespace QV
