#include "engine/scene/modifiers/ModifierGroup.h"

#include "engine/script/LuaClass.h"

namespace QV
{

ModifierGroup::ModifierGroup(const utf8string& name)
{
    SetLuaClass("ModifierGroup");
    SetName(name);
}

std::shared_ptr<ModifierGroup> ModifierGroup::Create(const utf8string& name)
{
    return std::make_shared<ModifierGroup>(name);
}

void ModifierGroup::RegisterLuaClass(LuaState* state)
{
    LuaClass<ModifierGroup, Modifier>(state, "ModifierGroup")
        .Function("isGroup", true)
        .Method("removeContents", &ModifierGroup::RemoveContents)
        .Method("getContent", [](ModifierGroup& self, int index) { return EntryAt(self.GetContents(), index); });
}

int ModifierGroup::TickChildren(int ms, int pass)
{
    const int leftOver = IsCancelled() ? ms : TickList(GetContents(), ms, pass);
    return leftOver >= 0 ? Modifier::TickChildren(leftOver, pass) : Running;
}

SmartPtr<GameNode> ModifierGroup::FindInheritedClient() const
{
    const SmartPtr<GameNode> own = GetClient();
    return own ? own : Modifier::FindInheritedClient();
}

ModifierPtr ModifierGroup::FindChild(const utf8string& childName)
{
    if (!IsCancelled())
    {
        if (GetName() == childName)
            return SharedFromThis();
        if (ModifierPtr found = FindInList(GetContents(), childName))
            return found;
    }
    return Modifier::FindChild(childName);
}

} // namespace QV
