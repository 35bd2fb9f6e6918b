#pragma once

// Part of LuaVar.h: include that.
//
// The native types that travel to and from Lua, as arguments, results, fields and properties:
//
//   bool, numbers, enums          boolean, number (integers are truncated toward zero)
//   utf8string, std::string       string (to Lua also const char* and std::string_view)
//   LuaVar, LuaTableRef           the value itself
//   T*, T&, SmartPtr<T>,          the table of a LuaObject, a light userdata for any other Interface, nil for null.
//   WeakPtr<T>, shared_ptr<T>,    From Lua: null unless the value is a live T; a T& parameter then rejects the call
//   weak_ptr<T>
//   points, rectangles, colours   see LuaConversions.h
//   std::vector<T>                array
//   std::optional<T>, nullptr     the value or nil
//   lambda, function, std::function   to Lua only: a function. What it captures lives until Lua collects it, so
//                                 capture objects weakly. Its parameters cannot be `auto`.
//   any other value type T        by `FromLua(T&, const LuaVar&)` and `ToLua(const T&, LuaVar&)` in T's namespace,
//                                 by the members `FromLua(const LuaVar&)` and `ToLua(LuaVar&) const`, or by a
//                                 constructor from a LuaVar. A FromLua may return whether the value was of use.

#include "engine/core/SmartPtr.h"
#include "engine/core/WeakPtr.h"
#include "engine/script/LuaConversions.h"
#include "engine/script/LuaWrapper.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace QV
{

class LuaObject;

namespace LuaDetail
{

template <class T, template <class...> class Template>
inline constexpr bool kIs = false;
template <template <class...> class Template, class... Arguments>
inline constexpr bool kIs<Template<Arguments...>, Template> = true;

template <class T>
concept NodeHolder = kIs<T, SmartPtr> || kIs<T, WeakPtr>;
template <class T>
concept SharedHolder = kIs<T, std::shared_ptr> || kIs<T, std::weak_ptr>;
template <class T>
concept Number = std::is_arithmetic_v<T> || std::is_enum_v<T>;
template <class T>
concept Text = std::is_same_v<T, utf8string> || std::is_same_v<T, std::string>;

template <class Holder>
struct Held;
template <template <class...> class Holder, class T>
struct Held<Holder<T>>
{
    using Type = T;
};

LuaVar TableOf(LuaState* state, const LuaObject* object);

template <class T>
LuaVar ObjectToLua(LuaState* state, const T* object)
{
    static_assert(std::is_polymorphic_v<T>, "an object that travels to Lua derives from Interface");
    if constexpr (std::is_base_of_v<LuaObject, T>)
        return TableOf(state, object);
    else if constexpr (std::is_convertible_v<const T*, const Interface*>)
        return LuaVar::MakeObject(state, object);
    else
        return TableOf(state, dynamic_cast<const std::conditional_t<sizeof(T) != 0, LuaObject, T>*>(object));
}

template <class T>
T NumberFromLua(const LuaVar& value)
{
    if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(value.ToNumber());
    else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>)
        return static_cast<T>(value.ToInt());
    else if constexpr (std::is_unsigned_v<T> && sizeof(T) == sizeof(std::uint64_t))
        return value.ToUInt64();
    else
        return static_cast<T>(value.ToInt64());
}

template <class T>
bool ValueFromLua(const LuaVar& value, T& out)
{
    if constexpr (requires { bool(FromLua(out, value)); })
        return FromLua(out, value);
    else if constexpr (requires { bool(out.FromLua(value)); })
        return out.FromLua(value);
    else if constexpr (requires { FromLua(out, value); })
        FromLua(out, value);
    else if constexpr (requires { out.FromLua(value); })
        out.FromLua(value);
    else
    {
        static_assert(std::is_constructible_v<T, const LuaVar&>, "no conversion from Lua: see LuaConvert.h");
        out = T(value);
    }
    return true;
}

} // namespace LuaDetail

template <class T>
LuaVar ToLuaValue(LuaState* state, const T& value)
{
    using namespace LuaDetail;
    if constexpr (std::is_same_v<T, LuaVar> || std::is_same_v<T, LuaTableRef>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return LuaVar::MakeBool(state, value);
    else if constexpr (Number<T>)
        return LuaVar::MakeNumber(state, static_cast<double>(value));
    else if constexpr (std::is_null_pointer_v<T>)
        return LuaVar(state);
    else if constexpr (Text<T> || std::is_convertible_v<const T&, const char*> ||
                       std::is_base_of_v<std::string_view, T>)
        return LuaVar::MakeString(state, value);
    else if constexpr (std::is_function_v<T>)
        return ToLuaValue(state, &value);
    else if constexpr (std::is_function_v<std::remove_pointer_t<T>> || requires { &T::operator(); })
    {
        if constexpr (requires { value.target_type(); } || std::is_pointer_v<T>)
        {
            if (!value)
                return LuaVar(state);
        }
        return BindFunction(state, value, typename Signature<T>::Parameters());
    }
    else if constexpr (std::is_pointer_v<T>)
        return ObjectToLua(state, value);
    else if constexpr (kIs<T, SmartPtr>)
        return ObjectToLua(state, value.Get());
    else if constexpr (kIs<T, WeakPtr>)
        return ObjectToLua(state, value.Lock().Get());
    else if constexpr (kIs<T, std::shared_ptr>)
        return ObjectToLua(state, value.get());
    else if constexpr (kIs<T, std::weak_ptr>)
        return ObjectToLua(state, value.lock().get());
    else if constexpr (kIs<T, std::optional>)
        return value ? ToLuaValue(state, *value) : LuaVar(state);
    else if constexpr (kIs<T, std::vector>)
    {
        LuaVar array = LuaVar::MakeTable(state);
        for (const typename T::value_type& item : value)
            array.Append(item);
        return array;
    }
    else if constexpr (requires(LuaVar out) { ToLua(value, out); })
    {
        LuaVar out = LuaVar::MakeTable(state);
        ToLua(value, out);
        return out;
    }
    else if constexpr (!std::is_base_of_v<LuaObject, T> && requires(LuaVar out) { value.ToLua(out); })
    {
        LuaVar out = LuaVar::MakeTable(state);
        value.ToLua(out);
        return out;
    }
    else
        return ObjectToLua(state, &value);
}

template <class T>
T FromLuaValue(const LuaVar& value)
{
    using namespace LuaDetail;
    if constexpr (std::is_same_v<T, LuaVar>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return value.ToBool();
    else if constexpr (Number<T>)
        return NumberFromLua<T>(value);
    else if constexpr (std::is_same_v<T, utf8string>)
        return value.ToString();
    else if constexpr (std::is_same_v<T, std::string>)
        return std::string(LuaText(value.ToString()));
    else if constexpr (std::is_pointer_v<T>)
        return value.ToObject<std::remove_pointer_t<T>>();
    else if constexpr (NodeHolder<T>)
        return T(value.ToObject<typename Held<T>::Type>());
    else if constexpr (SharedHolder<T>)
    {
        using Object = typename Held<T>::Type;
        Object* object = value.ToObject<Object>();
        const std::shared_ptr<void> owner = value.GetSharedOwner();
        return object && owner ? T(std::shared_ptr<Object>(owner, object)) : T();
    }
    else if constexpr (kIs<T, std::optional>)
        return value.IsNil() ? T() : T(FromLuaValue<typename T::value_type>(value));
    else if constexpr (kIs<T, std::vector>)
    {
        T items;
        for (const LuaVar& item : value.Items())
            items.push_back(FromLuaValue<typename T::value_type>(item));
        return items;
    }
    else if constexpr (std::is_default_constructible_v<T>)
    {
        T out{};
        ValueFromLua(value, out);
        return out;
    }
    else
        return T(value);
}

template <class T>
bool TryFromLuaValue(const LuaVar& value, T& out)
{
    using namespace LuaDetail;
    if constexpr (std::is_same_v<T, LuaVar> || Number<T> || Text<T>)
    {
        const bool fits = std::is_same_v<T, bool> ? value.IsBool()
                          : Number<T>             ? value.IsNumber()
                          : Text<T>               ? value.IsString()
                                                  : !value.IsNil();
        if (fits)
            out = FromLuaValue<T>(value);
        return fits;
    }
    else if constexpr (std::is_pointer_v<T> || NodeHolder<T> || SharedHolder<T>)
    {
        bool fits = value.IsNullObject();
        if constexpr (std::is_pointer_v<T>)
            fits = fits || value.ToObject<std::remove_pointer_t<T>>();
        else
            fits = fits || value.ToObject<typename Held<T>::Type>();
        if (fits)
            out = FromLuaValue<T>(value);
        return fits;
    }
    else if constexpr (kIs<T, std::optional>)
    {
        typename T::value_type item{};
        if (!TryFromLuaValue(value, item))
            return false;
        out = std::move(item);
        return true;
    }
    else if constexpr (kIs<T, std::vector>)
    {
        // The list is replaced by the entries that fit.
        if (!value.IsTable())
            return false;
        out.clear();
        for (const LuaVar& entry : value.Items())
        {
            typename T::value_type item{};
            if (TryFromLuaValue(entry, item))
                out.push_back(std::move(item));
        }
        return true;
    }
    else
        return !value.IsNil() && ValueFromLua(value, out);
}

} // namespace QV
