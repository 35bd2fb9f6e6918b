#pragma once

#include "engine/scene/modifiers/ModifierInstant.h"
#include "engine/script/LuaVar.h"

namespace QV
{

/// Creates a sprite from a description and adds it to its client. A node that is not drawn is dropped.
class ModifierLuaNewChild : public ModifierInstant
{
public:
    explicit ModifierLuaNewChild(const LuaVar& description) : description(description) {}

protected:
    void Act() override;

private:
    LuaVar description;
};

} // namespace QV
