#pragma once

#include "engine/core/WeakPtr.h"

#include <functional>

namespace QV
{

/// A callback without parameters that calls a member of the node, or a function that takes it, and does nothing once
/// the node is gone. The node lives until the call is over.
template <class T, class Callable>
auto BindWeakly(T* node, Callable callable)
{
    return [weak = WeakPtr<T>(node), callable] {
        if (const SmartPtr<T> held = weak.Lock())
            std::invoke(callable, held.Get());
    };
}

} // namespace QV
