#include "engine/scene/modifiers/ModifierVisible.h"

namespace QV
{

ModifierPtr ModifierVisible::Create(NodeArg node, int mode)
{
    return MakeModifier<ModifierVisible>(node, mode);
}

void ModifierVisible::Act()
{
    if (const SmartPtr<GameNode> node = GetClient())
        node->SetVisible(mode == Show || (mode != Hide && !node->IsVisible()));
}

} // namespace QV
