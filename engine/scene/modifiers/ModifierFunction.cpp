#include "engine/scene/modifiers/ModifierFunction.h"

namespace QV
{

ModifierPtr ModifierFunction::Create(NodeArg client, std::function<void()> function)
{
    auto step = MakeModifier<ModifierFunction>(client, std::move(function));
    if (client.Get())
        step->captured = client.Get();
    return step;
}

ModifierPtr ModifierFunction::CreateWithoutClient(std::function<void()> function)
{
    return Create(nullptr, std::move(function));
}

void ModifierFunction::Act()
{
    const SmartPtr<GameNode> node = captured ? captured->Lock() : nullptr;
    if (function && (node || !captured))
        function();
}

} // namespace QV
