#pragma once

#include "engine/script/LuaObject.h"
#include "engine/script/LuaState.h"
#include "engine/script/LuaVar.h"

#include <initializer_list>
#include <iterator>
#include <string>
#include <type_traits>

namespace QV
{

/// A class's static RegisterLuaClass.
using LuaRegistration = void (*)(LuaState*);

bool LuaClassExists(LuaState* state, LuaText name);
/// Makes or completes the Lua class, on top of the base unless that is empty, and gives its table.
LuaVar SetupLuaClass(LuaState* state, LuaText name, LuaText baseName);

/// The half of LuaClass that needs no types.
class LuaClassBase
{
public:
    /// Runs the routine for the Lua class `name`. Where the routine is inherited and so declares another class, that
    /// one is only made sure of, and `name` is derived from it.
    static void RegisterAs(LuaState* state, LuaRegistration routine, LuaText name);

    const LuaVar& GetTable() const { return table; }

protected:
    LuaClassBase(LuaState* state, LuaText name, LuaRegistration own, LuaRegistration base);
    explicit LuaClassBase(const LuaVar& classTable);
    ~LuaClassBase();

    void AddMember(LuaText name, const LuaVar& value);
    void AddGetter(LuaText name, const LuaVar& getter);
    void AddSetter(LuaText name, const LuaVar& setter);
    void AddAccessorMethods(LuaText name);
    void SetSetupRule(std::initializer_list<const char*> keys, const char* rule);

    LuaState* state;

private:
    static const std::string* FindDeclaredClass(LuaState* state, LuaRegistration routine);
    static std::string EnsureRegistered(LuaState* state, LuaRegistration routine);

    LuaVar table;
};

/// Declares the Lua class of T on top of Base's, which is registered first if need be, and binds its members.
/// LuaObject.h has an example, and LuaConvert.h the types that parameters and results may have.
///
/// A method, getter or setter is a member function, or a function or lambda whose first parameter is the object
/// (`T&` or `T*`, never null). A getter or setter may also be a data member. A call on anything but a live T is
/// rejected: it is logged as a warning and gives nothing.
template <class T, class Base = void>
class LuaClass : public LuaClassBase
{
public:
    LuaClass(LuaState* state, LuaText name) : LuaClassBase(state, name, RoutineOf<T>(), RoutineOf<Base>()) {}

    /// Adds to the table of a class that is already declared: how a mix-in T binds its members for its users.
    explicit LuaClass(const LuaVar& classTable) : LuaClassBase(classTable) {}

    /// object:name(...)
    template <class F>
    LuaClass& Method(LuaText name, F method)
    {
        AddMember(name, MakeLuaMethod<T>(state, method));
        return *this;
    }

    /// Class.name(...): a function that takes no object, or any other value.
    template <class F>
    LuaClass& Function(LuaText name, const F& function)
    {
        AddMember(name, ToLuaValue(state, function));
        return *this;
    }

    /// A property that can be read. Assigning it is ignored unless a setter is bound too.
    template <class Get>
    LuaClass& Getter(LuaText name, Get getter)
    {
        if constexpr (std::is_member_object_pointer_v<Get>)
            return Getter(
                name, [getter](T & self) -> const auto& { return self.*getter; });
        else
            AddGetter(name, MakeLuaMethod<T>(state, getter));
        return *this;
    }

    template <class Set>
    LuaClass& Setter(LuaText name, Set setter)
    {
        if constexpr (std::is_member_object_pointer_v<Set>)
        {
            using Value = std::remove_reference_t<decltype(std::declval<T&>().*setter)>;
            return Setter(name, [setter](T& self, Value value) { self.*setter = std::move(value); });
        }
        else
            AddSetter(name, MakeLuaMethod<T>(state, setter));
        return *this;
    }

    template <class Get, class Set>
    LuaClass& Property(LuaText name, Get getter, Set setter)
    {
        return Getter(name, getter).Setter(name, setter);
    }

    template <class Value, class Owner>
    requires(!std::is_function_v<Value>) LuaClass& Property(LuaText name, Value Owner::*member)
    {
        return Property(name, member, member);
    }

    /// The property "x" together with the methods "getX" and "setX".
    template <class Get, class Set>
    LuaClass& PropertyWithMethods(LuaText name, Get getter, Set setter)
    {
        Property(name, getter, setter);
        AddAccessorMethods(name);
        return *this;
    }

    /// An enum that scripts see by name; an unknown name is ignored. The getter and the setter are member functions,
    /// and `names` is a static list in the order of the enum.
    template <class Get, class Set, class Names>
    LuaClass& EnumProperty(LuaText name, Get getter, Set setter, const Names& names)
    {
        using Enum = std::remove_cvref_t<decltype((std::declval<T&>().*getter)())>;
        Getter(name, [getter, &names, state = state](T& self) {
            const auto index = static_cast<std::size_t>((self.*getter)());
            return index < std::size(names) ? LuaVar(state, std::data(names)[index]) : LuaVar(state);
        });
        return Setter(name, [setter, &names](T& self, const LuaVar& value) {
            if (const int index = value.ToEnumIndex(names); index >= 0)
                (self.*setter)(static_cast<Enum>(index));
        });
    }

    /// Description keys that "copySetupTable" leaves to the native Setup, in this class and those derived from it.
    LuaClass& SkipSetupKeys(std::initializer_list<const char*> keys)
    {
        SetSetupRule(keys, "skip");
        return *this;
    }

    /// Keys that "copySetupTable" assigns after all others (which go in alphabetical order), in the order given here.
    LuaClass& AssignSetupKeysLast(std::initializer_list<const char*> keys)
    {
        SetSetupRule(keys, "last");
        return *this;
    }

private:
    template <class Class>
    static LuaRegistration RoutineOf()
    {
        if constexpr (std::is_void_v<Class>)
            return nullptr;
        else
            return &Class::RegisterLuaClass;
    }
};

} // namespace QV
