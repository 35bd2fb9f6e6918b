#pragma once

#include "engine/scene/modifiers/ModifierInstant.h"

namespace QV
{

/// Marks its client obsolete: the usual last link of a chain that removes a node.
class ModifierObsolete : public ModifierInstant
{
public:
    static ModifierPtr Create(NodeArg node) { return MakeModifier<ModifierObsolete>(node); }

protected:
    void Act() override { ObsoleteClient(); }
};

} // namespace QV
