#include "engine/scene/modifiers/ModifierTarget.h"

#include "engine/scene/Modifier.h"

namespace QV
{

ModifierTarget::ModifierTarget(Modifier& owner, GameNode* node) : owner(owner)
{
    Set(node);
}

ModifierTarget::~ModifierTarget()
{
    Set(nullptr);
}

void ModifierTarget::Set(GameNode* newNode)
{
    if (node)
    {
        (previous ? previous->next : node->firstTarget) = next;
        if (next)
            next->previous = previous;
    }

    node = newNode;
    previous = nullptr;
    next = node ? std::exchange(node->firstTarget, this) : nullptr;
    if (next)
        next->previous = this;
}

SmartPtr<GameNode> ModifierTarget::Lock() const
{
    return node && !node->IsUnreferenced() ? node : nullptr;
}

std::vector<std::shared_ptr<Modifier>> ModifierTarget::GetModifiersOf(const GameNode& node)
{
    ModifierList modifiers;
    for (const ModifierTarget* target = node.firstTarget; target; target = target->next)
    {
        if (ModifierPtr modifier = target->owner.SharedFromThis())
            modifiers.push_back(std::move(modifier));
    }
    return modifiers;
}

void ModifierTarget::ClearAllOf(GameNode& node)
{
    while (node.firstTarget)
        node.firstTarget->Set(nullptr);
}

} // namespace QV
