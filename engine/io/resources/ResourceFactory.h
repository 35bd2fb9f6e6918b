#pragma once

#include "engine/io/resources/ResourceObject.h"
#include "engine/script/ObjectFactory.h"

namespace QV
{

/// Declares the Lua class of a resource kind on top of "ResourceObject".
void RegisterResourceLuaClass(LuaText luaClassName);

/// Lets resource lists name the kind T as their "class". Further arguments are kept for T's constructor.
/// The factory only constructs a resource; the resource manager then calls its Setup.
///
///     RegisterResourceKind<ResourceImage>(factory, "Image", "ResourceImage", renderer);
template <class T, class... Arguments>
void RegisterResourceKind(ObjectFactory& factory, LuaText className, LuaText luaClassName, Arguments... arguments)
{
    RegisterResourceLuaClass(luaClassName);
    factory.RegisterSharedFactory(
        className, [arguments...]() -> std::shared_ptr<BaseObject> { return std::make_shared<T>(arguments...); },
        nullptr);
}

} // namespace QV
