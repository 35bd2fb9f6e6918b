#pragma once

#include "engine/core/Services.h"
#include "engine/scene/GameNode.h"
#include "engine/script/ObjectFactory.h"

namespace QV
{

/// A new node from a description with a "class", by the application's factory. Empty when that gives no T.
template <class T = GameNode>
SmartPtr<T> CreateNode(const LuaVar& description)
{
    ObjectFactory* factory = GetServices().objectFactory;
    return factory && description.IsTable() ? factory->CreateObjectFromDescription<T>(description) : SmartPtr<T>();
}

/// For the properties that take either a node or a description of one.
template <class T = GameNode>
SmartPtr<T> NodeFromLua(const LuaVar& value)
{
    return value.ToCppObject() ? SmartPtr<T>(value.ToObject<T>()) : CreateNode<T>(value);
}

} // namespace QV
