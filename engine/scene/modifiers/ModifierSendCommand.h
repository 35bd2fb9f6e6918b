#pragma once

#include "engine/scene/modifiers/ModifierInstant.h"

namespace QV
{

/// Hands a command to its client (GameNode::HandleCommand). A sender that has died meanwhile arrives as null.
class ModifierSendCommand : public ModifierInstant
{
public:
    ModifierSendCommand(const utf8string& command, NodeArg sender) : command(command), sender(sender.Get()) {}

protected:
    void Act() override;

private:
    utf8string command;
    WeakPtr<GameNode> sender;
};

} // namespace QV
