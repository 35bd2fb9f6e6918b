#pragma once

#include "engine/scene/GameNode.h"

#include <vector>

namespace QV
{

/// A modifier's weak reference to a node that it acts on. The node knows these references, so that its removal reaches
/// the modifiers concerned (Modifier::ForgetNode) without a search of the animation tree.
class ModifierTarget
{
public:
    explicit ModifierTarget(Modifier& owner, GameNode* node = nullptr);
    ModifierTarget(const ModifierTarget&) = delete;
    ModifierTarget& operator=(const ModifierTarget&) = delete;
    ~ModifierTarget();

    void Set(GameNode* newNode);
    /// Null once the node's destruction has begun.
    SmartPtr<GameNode> Lock() const;
    /// Compares addresses, so it also recognises a node that is being destroyed.
    bool Is(const GameNode* other) const { return node && node == other; }

    static std::vector<std::shared_ptr<Modifier>> GetModifiersOf(const GameNode& node);
    static void ClearAllOf(GameNode& node);

private:
    Modifier& owner;
    GameNode* node = nullptr;
    ModifierTarget* previous = nullptr;
    ModifierTarget* next = nullptr;
};

} // namespace QV
