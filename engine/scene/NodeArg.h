#pragma once

#include "engine/scene/GameNode.h"

#include <concepts>

namespace QV
{

/// The node parameter of the modifier builders. It accepts a pointer (which may be null), a reference, a SmartPtr or a
/// WeakPtr, so that chains of builders need no conversions. It owns nothing: never store one.
class NodeArg
{
public:
    NodeArg(GameNode* node) : node(node) {}
    NodeArg(std::nullptr_t) {}
    NodeArg(GameNode& node) : node(&node) {}
    template <std::derived_from<GameNode> T>
    NodeArg(const SmartPtr<T>& holder) : node(holder.Get())
    {
    }
    template <std::derived_from<GameNode> T>
    NodeArg(const WeakPtr<T>& holder) : node(holder.Lock().Get())
    {
    }

    GameNode* Get() const { return node; }

private:
    GameNode* node = nullptr;
};

} // namespace QV
