#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/RefCount.h"
#include "engine/core/SmartPtr.h"
#include "engine/script/LuaObject.h"
#include "engine/script/LuaVar.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

namespace QV
{

class GameNode;

/// Creates objects from a class name and a description table: construction, Setup, Layout, then the hook "init".
///
/// Nodes (classes with a RefCount) and shared objects are listed apart. A name that is not registered may be a script
/// class on top of a native one: the native class is created and given the script's class before "init". An unknown
/// name is logged and shown, and gives an empty pointer; so does, silently, an object that is not the T asked for.
class ObjectFactory
{
public:
    /// Defines QV.getCppClassNames. The state outlives the factory.
    explicit ObjectFactory(LuaState* state);
    ~ObjectFactory();
    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;

    /// Makes T creatable under the name, replacing an earlier entry, and registers its Lua class. Further arguments
    /// are kept for T's constructor.
    template <class T, class... Arguments>
    void Register(LuaText name, Arguments... arguments)
    {
        void (*registerLuaClass)(LuaState*) = nullptr;
        if constexpr (requires { &T::RegisterLuaClass; })
            registerLuaClass = &T::RegisterLuaClass;

        if constexpr (std::is_base_of_v<RefCount, T>)
            RegisterFactory(
                name, [arguments...]() -> RefCount* { return new T(arguments...); }, registerLuaClass);
        else
            RegisterSharedFactory(
                name, [arguments...]() -> std::shared_ptr<BaseObject> { return std::make_shared<T>(arguments...); },
                registerLuaClass);
    }

    /// Whether a native class of either kind has the name.
    bool IsRegistered(LuaText name) const;

    /// A nil description stands for an empty one.
    template <class T = GameNode>
    SmartPtr<T> CreateObject(LuaText name, const LuaVar& description = {})
    {
        return SmartPtr<T>(dynamic_cast<T*>(CreateNode(name, description).Get()));
    }
    template <class T = BaseObject>
    std::shared_ptr<T> CreateSharedObject(LuaText name, const LuaVar& description = {})
    {
        return std::dynamic_pointer_cast<T>(CreateShared(name, description));
    }

    /// The class is the description's "class". Without one the result is empty, and nothing is logged.
    template <class T = GameNode>
    SmartPtr<T> CreateObjectFromDescription(const LuaVar& description)
    {
        const LuaVar name = description.GetField("class");
        return name.IsString() ? CreateObject<T>(name.ToStringView(), description) : SmartPtr<T>();
    }
    template <class T = BaseObject>
    std::shared_ptr<T> CreateSharedObjectFromDescription(const LuaVar& description)
    {
        const LuaVar name = description.GetField("class");
        return name.IsString() ? CreateSharedObject<T>(name.ToStringView(), description) : nullptr;
    }

    /// Each constructs a new object; the object factory takes it over and sets it up.
    using Factory = std::function<RefCount*()>;
    using SharedFactory = std::function<std::shared_ptr<BaseObject>()>;

    /// What Register is built on. An empty factory takes the name off the list.
    void RegisterFactory(LuaText name, Factory factory, void (*registerLuaClass)(LuaState*));
    void RegisterSharedFactory(LuaText name, SharedFactory factory, void (*registerLuaClass)(LuaState*));

private:
    template <class Creator>
    using Registry = std::map<std::string, Creator, std::less<>>;

    SmartPtr<RefCount> CreateNode(LuaText name, const LuaVar& description);
    std::shared_ptr<BaseObject> CreateShared(LuaText name, const LuaVar& description);
    template <class Creator>
    void Add(Registry<Creator>& registry, LuaText name, Creator creator, void (*registerLuaClass)(LuaState*));
    template <class Creator>
    const typename Registry<Creator>::value_type* Find(const Registry<Creator>& registry, LuaText name) const;
    void Initialize(LuaObject* object, LuaText nativeName, LuaText name, const LuaVar& description);
    LuaVar GetClassNames() const;

    LuaState* state;
    /// Watched by QV.getCppClassNames, which scripts may keep.
    const std::shared_ptr<bool> lifetime = std::make_shared<bool>();
    Registry<Factory> nodeFactories;
    Registry<SharedFactory> sharedFactories;
};

} // namespace QV
