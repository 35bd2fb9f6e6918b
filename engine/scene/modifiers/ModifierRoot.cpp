#include "engine/scene/modifiers/ModifierRoot.h"

#include "engine/script/LuaClass.h"

namespace QV
{

ModifierRoot::ModifierRoot(const utf8string& name)
{
    SetLuaClass("ModifierRoot");
    SetName(name);
    SetStatus(Finished);
}

void ModifierRoot::RegisterLuaClass(LuaState* state)
{
    LuaClass<ModifierRoot, Modifier>(state, "ModifierRoot");
}

void ModifierRoot::SetCancelled(bool value)
{
    const bool becomesCancelled = value && !IsCancelled();
    Modifier::SetCancelled(value);
    if (becomesCancelled)
        CancelSubtree();
}

ModifierPtr ModifierRoot::FindChild(const utf8string& childName)
{
    return !IsCancelled() && GetName() == childName ? SharedFromThis() : Modifier::FindChild(childName);
}

} // namespace QV
