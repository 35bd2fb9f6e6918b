#include "engine/scene/modifiers/ModifierSendCommand.h"

namespace QV
{

void ModifierSendCommand::Act()
{
    if (const SmartPtr<GameNode> node = GetClient())
        node->HandleCommand(command, sender.Lock().Get());
    ClearClient();
    sender.Reset();
}

} // namespace QV
