#pragma once

#include "engine/core/Numeric.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/Easing.h"

namespace QV
{

/// One animation description while a node and its base classes read it (GameNode::ReadAnimationKeys).
class AnimationStep
{
public:
    AnimationStep(AnimTree& builder, GameNode& node, const LuaVar& description, int durationMs)
        : node(node), description(description), easing(GameNode::ReadEasingStyle(description)), durationMs(durationMs),
          builder(builder)
    {
    }

    /// Adds a modifier to the sequence: for the described node and the step's duration, unless others are given.
    void Add(const ModifierPtr& modifier) { Add(modifier, durationMs); }
    void Add(const ModifierPtr& modifier, int lengthMs) { AddFor(node, modifier, lengthMs); }
    void AddFor(GameNode& client, const ModifierPtr& modifier, int lengthMs)
    {
        lastAdded = builder.AddAnimation(client, modifier, lengthMs);
    }

    const ModifierPtr& GetLastAdded() const { return lastAdded; }

    GameNode& node;
    const LuaVar& description;
    /// From the key "style".
    const Easing easing;
    /// A key that repeats something lengthens this for the keys read after it.
    int durationMs;

private:
    AnimTree& builder;
    ModifierPtr lastAdded;
};

/// Reads a value that may be given by name or by position.
template <class T>
bool ReadNamedOrAt(const LuaVar& table, LuaText name, int index, T& out)
{
    return table.Read(name, out) || table.ReadAt(index, out);
}

/// An endless repetition counts as one cycle.
inline int TotalDuration(int cycleMs, int loops)
{
    return loops > 0 ? Truncate(static_cast<double>(cycleMs) * loops) : cycleMs;
}

} // namespace QV
