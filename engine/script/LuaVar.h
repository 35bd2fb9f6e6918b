#pragma once

#include "engine/core/Interface.h"
#include "engine/core/text/utf8string.h"
#include "engine/script/LuaText.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

struct lua_State;

namespace QV
{

class LuaState;
class LuaTableIterator;
class LuaTableRef;
class LuaVar;
struct LuaTableEnd;
struct LuaIndexOrder;

template <class T>
LuaVar ToLuaValue(LuaState* state, const T& value);
template <class T>
T FromLuaValue(const LuaVar& value);
template <class T>
bool TryFromLuaValue(const LuaVar& value, T& out);

/// A Lua value held by native code. Copies share tables and functions, as in Lua.
///
/// No operation throws or ends the process: reading from what is no table gives nil, and a failing metamethod or call
/// is logged and gives nil. Main thread only, and no LuaVar may outlive its LuaState.
///
///     description.Read("duration|time", duration);          // keeps the member unless the key holds a number
///     const float speed = description.Get("speed", 1.5f);
///     description.Apply("text", this, &Label::SetText);
///     for (const auto& [key, value] : description["texts"]) ...
///     for (const LuaVar& child : description["children"].Items()) ...
///     table["stats"]["served"] = 3;
///     table["onClick"] = [](Sprite* sender, int times) { return times > 1; };
///     if (table["onClick"](this, 2).ToBool()) ...
///
/// LuaConvert.h lists the native types that travel to and from Lua.
class LuaVar
{
public:
    /// The values are Lua's own type codes.
    enum class Type : std::int8_t
    {
        Nil,
        Bool,
        LightUserData,
        Number,
        String,
        Table,
        Function,
        UserData,
        Thread
    };

    static constexpr int kUnlimitedDepth = -1;

    /// Nil. Where such a value has to become a table, the application's state is used.
    LuaVar() = default;
    explicit LuaVar(LuaState* state) : state(state) {}

    /// The Lua form of any native value; a lambda becomes a Lua function.
    template <class T>
    LuaVar(LuaState* state, const T& value) : LuaVar(ToLuaValue(state, value))
    {
    }

    LuaVar(const LuaVar& other);
    LuaVar(LuaVar&& other) noexcept;
    LuaVar& operator=(const LuaVar& other) &;
    LuaVar& operator=(LuaVar&& other) & noexcept;
    ~LuaVar()
    {
        if (ref > 0)
            Release();
    }

    void SetNil() { Release(); }
    LuaState* GetState() const { return state; }
    LuaVar GetGlobals() const;

    // Type tests are exact: a numeric string is no number.

    const char* TypeName() const;
    bool IsNil() const { return type == Type::Nil; }
    bool IsBool() const { return type == Type::Bool; }
    bool IsNumber() const { return type == Type::Number; }
    bool IsString() const { return type == Type::String; }
    bool IsTable() const { return type == Type::Table; }
    bool IsFunction() const { return type == Type::Function; }
    bool IsLightUserData() const { return type == Type::LightUserData; }
    bool IsCFunction() const;
    /// A function, or a table whose metatable has a callable "__call".
    bool IsCallable() const;
    /// What the script function table.is_array says.
    bool IsArray() const;

    // Lua's own conversions: only nil and false are false; numbers and strings convert to each other.

    bool ToBool() const { return IsBool() ? number != 0 : !IsNil(); }
    explicit operator bool() const { return ToBool(); }
    double ToNumber() const { return IsNumber() ? number : StringToNumber(); }
    float ToFloat() const { return static_cast<float>(ToNumber()); }
    /// Truncated toward zero and kept within the range of the type; NaN gives 0.
    int ToInt() const;
    std::int64_t ToInt64() const;
    std::uint64_t ToUInt64() const;
    utf8string ToString() const;
    /// The characters of a string, valid while this value is held; empty for every other type.
    std::string_view ToStringView() const;

    /// The value as a binding's parameter of type T would receive it; T's neutral value when it does not convert.
    template <class T>
    T To() const
    {
        return FromLuaValue<T>(*this);
    }

    // Lenient conversions for hand-written data: 0 is false, only "true" is a true text, true is 1 and "true".

    bool AsBool() const;
    double AsNumber() const;
    utf8string AsString() const;

    /// The position of this string in a list of names (which a null entry may end), or -1.
    template <class Names = std::initializer_list<const char*>>
    int ToEnumIndex(const Names& names) const;

    /// The live native object behind a table's "__cpp" field or a light userdata, else null.
    Interface* ToCppObject() const;
    /// The native object if it is a T, else null.
    template <class T>
    T* ToObject() const
    {
        return dynamic_cast<T*>(ToCppObject());
    }
    /// True for the script global `null`, and for a table whose "__cpp" is that.
    bool IsNullObject() const;
    /// What keeps the native object alive if it is held by shared_ptr, else empty.
    std::shared_ptr<void> GetSharedOwner() const;

    // Reading. Metamethods apply unless the name says Raw. Keys given to GetField, Read, Get and Apply may list
    // alternatives, "duration|time": the whole key is tried first, then each piece, and the first non-nil value wins.

    LuaVar GetField(LuaText key) const;
    LuaVar GetAt(int index) const;
    LuaVar GetValue(const LuaVar& key) const;
    LuaVar RawGet(LuaText key) const;
    LuaVar RawGet(const LuaVar& key) const;

    /// Stores this value in `out` only when it has the Lua type that fits T (a number for an int, a boolean for a bool,
    /// a T or `null` for a pointer, anything but nil for a LuaVar), and says whether it did.
    template <class T>
    bool TryGet(T& out) const
    {
        return TryFromLuaValue(*this, out);
    }
    template <class T>
    bool Read(LuaText key, T& out) const
    {
        return GetField(key).TryGet(out);
    }
    template <class T>
    bool ReadAt(int index, T& out) const
    {
        return GetAt(index).TryGet(out);
    }
    /// Reads an enum (or an int) that data gives by name.
    template <class Enum, class Names = std::initializer_list<const char*>>
    bool ReadEnum(LuaText key, Enum& out, const Names& names) const
    {
        const int index = GetEnumField(key, names);
        if (index >= 0)
            out = static_cast<Enum>(index);
        return index >= 0;
    }

    /// The field if it has the type of the fallback, else the fallback.
    template <class T>
    T Get(LuaText key, T fallback) const
    {
        Read(key, fallback);
        return fallback;
    }
    utf8string Get(LuaText key, const char* fallback) const;
    template <class Names = std::initializer_list<const char*>, class Enum = int>
    Enum GetEnumField(LuaText key, const Names& names, Enum fallback = static_cast<Enum>(-1)) const
    {
        const int index = GetField(key).ToEnumIndex(names);
        return index >= 0 ? static_cast<Enum>(index) : fallback;
    }

    /// Calls the setter with the field if that has the type of the setter's parameter, and says whether it did.
    template <class Object, class Owner, class Result, class Parameter>
    bool Apply(LuaText key, Object* object, Result (Owner::*setter)(Parameter)) const
    {
        std::remove_cvref_t<Parameter> value{};
        if (!Read(key, value))
            return false;
        (object->*setter)(value);
        return true;
    }

    /// The length operator; 0 for what has no length.
    int Length() const;
    int CountPairs() const;
    /// The values at 1 to Length() of a table; empty for anything else.
    std::vector<LuaVar> Items() const;
    /// Walks a snapshot of the pairs in Lua's order, so the loop may change the table. A non-table has none.
    LuaTableIterator begin() const;
    LuaTableEnd end() const;
    /// The same walk with the list's items first, by index: what reads a saved list uses.
    LuaIndexOrder InIndexOrder() const;

    // Slots: read or assigned when used. Assigning through a non-const nil value makes it a table first.

    LuaTableRef operator[](LuaText key) const&;
    LuaTableRef operator[](int index) const&;
    LuaTableRef operator[](const LuaVar& key) const&;
    LuaTableRef operator[](LuaText key) &;
    LuaTableRef operator[](int index) &;
    LuaTableRef operator[](const LuaVar& key) &;

    // Writing. These do nothing on what is no table.

    template <class T>
    void SetField(LuaText key, const T& value) const
    {
        SetValue(MakeKey(state, key), ToLuaValue(state, value));
    }
    template <class T>
    void RawSet(LuaText key, const T& value) const
    {
        RawSetValue(MakeKey(state, key), ToLuaValue(state, value));
    }
    void SetValue(const LuaVar& key, const LuaVar& value) const;
    void RawSetValue(const LuaVar& key, const LuaVar& value) const;

    /// A new empty table in the same state.
    LuaVar NewTable() const;
    void MakeNewTable();
    /// Becomes a new table unless it is one.
    LuaVar& EnsureTable();
    /// t[#t + 1] = value, after EnsureTable. Gives the appended value.
    template <class T>
    LuaVar Append(const T& value)
    {
        EnsureTable();
        return AppendValue(ToLuaValue(state, value));
    }
    LuaVar AppendNewTable();

    LuaVar GetMetatable() const;
    /// Anything but a table clears it.
    void SetMetatable(const LuaVar& metatable) const;
    /// A class table's own "__getters" and "__setters", created when missing.
    LuaVar GetGetters() const;
    LuaVar GetSetters() const;

    /// A copy of a table down to the depth (1 is shallow). Other values, and native objects, are given as they are.
    LuaVar Copy(int depth = kUnlimitedDepth) const;
    /// Merges the source's pairs into this table. Without `overwrite` it only fills gaps.
    LuaVar& CopyInto(const LuaVar& source, int depth, bool overwrite);
    /// Takes over the raw source[key] if it is callable, or is a string whose expression gives something callable.
    void ImportFunctionField(const LuaVar& source, LuaText key) const;

    /// Lua equality, with metamethods.
    bool operator==(const LuaVar& other) const;
    bool RawEquals(const LuaVar& other) const;
    /// Lua equality with a native value: nil is not false, and a number never equals a string.
    template <class T>
    bool Equals(const T& value) const
    {
        return *this == ToLuaValue(state, value);
    }

    /// A protected call. No result or an error gives nil, several results give one array of them.
    /// Calling nil is a hook that is not defined: nothing happens.
    template <class... Arguments>
    LuaVar Call(const Arguments&... arguments) const
    {
        return PCall({ToLuaValue(state, arguments)...});
    }
    template <class... Arguments>
    LuaVar operator()(const Arguments&... arguments) const
    {
        return Call(arguments...);
    }
    /// self:name(arguments), if the field is a function or a table.
    template <class... Arguments>
    LuaVar CallMethod(LuaText name, const Arguments&... arguments) const
    {
        const LuaVar method = GetField(name);
        return method.IsFunction() || method.IsTable() ? method.Call(*this, arguments...) : LuaVar(state);
    }
    LuaVar PCall(std::initializer_list<LuaVar> arguments) const;
    LuaVar PCall(std::span<const LuaVar> arguments) const;
    /// Runs the code as the body of a function whose parameter `self` is this value; gives its first result.
    LuaVar RunWithSelf(LuaText code) const;

    /// See LuaState::SerializeTable.
    LuaVar Serialize(LuaText name, LuaText path, bool scramble) const;
    /// A readable dump. With an empty indent a table shows two levels, otherwise one.
    utf8string ToDebugString(LuaText indent = "") const;

    // The primitives under the conversions.

    static LuaVar MakeBool(LuaState* state, bool value) { return {state, Type::Bool, value ? 1.0 : 0.0}; }
    static LuaVar MakeNumber(LuaState* state, double value) { return {state, Type::Number, value}; }
    static LuaVar MakeString(LuaState* state, LuaText text);
    /// The same for a text that names a field: the state keeps the strings of the names that native code uses.
    static LuaVar MakeKey(LuaState* state, LuaText name);
    static LuaVar MakeTable(LuaState* state);
    /// The object's table if it is a LuaObject, else a light userdata; nil for null.
    static LuaVar MakeObject(LuaState* state, const Interface* object);

    /// The value at an index of a thread's stack, which stays as it is.
    static LuaVar FromStack(LuaState* state, lua_State* thread, int index);
    void Push(lua_State* thread) const;

private:
    LuaVar(LuaState* state, Type type, double number) : state(state), number(number), type(type) {}

    static LuaVar PopFromStack(LuaState* state);
    lua_State* GetRawState() const;
    void Release();
    double StringToNumber() const;
    LuaVar GetExactField(std::string_view key) const;
    LuaVar IndexWithPushedKey() const;
    LuaVar AppendValue(LuaVar value) const;
    LuaVar EnsureRawTable(const char* key) const;

    LuaState* state = nullptr;
    double number = 0; ///< Numbers and booleans are kept here and need no registry slot.
    int ref = 0;       ///< The registry slot of every other value but nil.
    Type type = Type::Nil;
};

template <class Names>
int LuaVar::ToEnumIndex(const Names& names) const
{
    if (!IsString())
        return -1;
    const std::string_view text = ToStringView();
    int index = 0;
    for (const auto& name : names)
    {
        if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(name)>>)
        {
            if (!name)
                break;
        }
        if (text == std::string_view(LuaText(name)))
            return index;
        ++index;
    }
    return -1;
}

} // namespace QV

// The companions without which a LuaVar cannot be used.
#include "engine/script/LuaConvert.h"
#include "engine/script/LuaTableIterator.h"
#include "engine/script/LuaTableRef.h"
