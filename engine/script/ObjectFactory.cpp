#include "engine/script/ObjectFactory.h"

#include "engine/core/Log.h"
#include "engine/core/SystemServices.h"
#include "engine/script/LuaClass.h"

namespace QV
{

namespace
{

void ReportUnknownClass(const char* function, LuaText name, const LuaVar& description)
{
    const utf8string message = "Type not found: " + utf8string(name) + " in Lua " + description.ToDebugString() + "\n";
    LogAt(__FILE__, function, __LINE__, Log::Error, "%s", message.c_str());
    ShowMessageBox(message, "");
}

} // namespace

ObjectFactory::ObjectFactory(LuaState* state) : state(state)
{
    state->GetEngineTable()["getCppClassNames"] = [this, alive = std::weak_ptr(lifetime)] {
        return alive.expired() ? LuaVar() : GetClassNames();
    };
}

ObjectFactory::~ObjectFactory() = default;

template <class Creator>
void ObjectFactory::Add(Registry<Creator>& registry, LuaText name, Creator creator, LuaRegistration registerLuaClass)
{
    if (!creator)
    {
        registry.erase(std::string(name));
        return;
    }
    registry[std::string(name)] = std::move(creator);
    LuaClassBase::RegisterAs(state, registerLuaClass, name);
}

void ObjectFactory::RegisterFactory(LuaText name, Factory factory, LuaRegistration registerLuaClass)
{
    Add(nodeFactories, name, std::move(factory), registerLuaClass);
}

void ObjectFactory::RegisterSharedFactory(LuaText name, SharedFactory factory, LuaRegistration registerLuaClass)
{
    Add(sharedFactories, name, std::move(factory), registerLuaClass);
}

bool ObjectFactory::IsRegistered(LuaText name) const
{
    return nodeFactories.contains(name) || sharedFactories.contains(name);
}

/// The entry of the native class itself, or of the one that a script class derives from.
template <class Creator>
auto ObjectFactory::Find(const Registry<Creator>& registry, LuaText name) const -> const
    typename Registry<Creator>::value_type*
{
    auto found = registry.find(name);
    if (found == registry.end())
        found = registry.find(state->GetGlobals()["getTopMostCppClassName"](name).ToStringView());
    return found == registry.end() ? nullptr : &*found;
}

SmartPtr<RefCount> ObjectFactory::CreateNode(LuaText name, const LuaVar& description)
{
    const auto* entry = Find(nodeFactories, name);
    if (!entry)
    {
        ReportUnknownClass("QV::ObjectFactory::CreateObject", name, description);
        return nullptr;
    }
    const SmartPtr<RefCount> node(entry->second());
    Initialize(dynamic_cast<LuaObject*>(node.Get()), entry->first, name, description);
    return node;
}

std::shared_ptr<BaseObject> ObjectFactory::CreateShared(LuaText name, const LuaVar& description)
{
    const auto* entry = Find(sharedFactories, name);
    if (!entry)
    {
        ReportUnknownClass("QV::ObjectFactory::CreateSharedObject", name, description);
        return nullptr;
    }
    std::shared_ptr<BaseObject> object = entry->second();
    Initialize(dynamic_cast<LuaObject*>(object.get()), entry->first, name, description);
    return object;
}

void ObjectFactory::Initialize(LuaObject* object, LuaText nativeName, LuaText name, const LuaVar& description)
{
    if (!object)
        return;
    const std::string requestedName(name);
    const LuaVar table = description.IsNil() ? state->NewTable() : description;

    object->SetLuaClass(nativeName);
    object->Setup(table);
    object->Layout();

    // Setup and Layout have seen the native class only; "init" is the first hook of a script class.
    if (requestedName != nativeName)
        object->SetLuaClass(requestedName);
    object->CallHook("init", table);
}

LuaVar ObjectFactory::GetClassNames() const
{
    LuaVar names = state->NewTable();
    for (const auto& [name, factory] : nodeFactories)
        names.RawSet(name, true);
    for (const auto& [name, factory] : sharedFactories)
        names.RawSet(name, true);
    return names;
}

} // namespace QV
