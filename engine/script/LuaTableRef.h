#pragma once

#include "engine/script/LuaVar.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace QV
{

/// The slot table[key]. It is read or written each time it is used, and converts to a LuaVar.
///
/// Reading never changes anything. Writing creates the missing tables on the way: `save["stats"]["served"] = 3`.
/// Keep the value (`const LuaVar value = table["key"]`), not the slot (`auto`), unless you mean to read it again.
class LuaTableRef
{
public:
    LuaTableRef(const LuaTableRef& other);
    ~LuaTableRef();

    LuaVar Value() const;
    operator LuaVar() const { return Value(); }

    template <class T>
    LuaTableRef& operator=(const T& value)
    {
        Assign(ToLuaValue(table.GetState(), value));
        return *this;
    }
    LuaTableRef& operator=(const LuaTableRef& other);
    void SetNil();
    /// Stores a new empty table and gives it.
    LuaVar AssignNewTable();
    /// The slot's value, which becomes a new table when it is nil.
    LuaVar EnsureTable();
    template <class T>
    LuaVar Append(const T& value)
    {
        return EnsureTable().Append(value);
    }

    LuaTableRef operator[](LuaText subkey) const;
    LuaTableRef operator[](int index) const;
    LuaTableRef operator[](const LuaVar& subkey) const;

    /// table.key(arguments)
    template <class... Arguments>
    LuaVar operator()(const Arguments&... arguments) const
    {
        return Value().Call(arguments...);
    }
    /// table:key(arguments), if the slot holds a function or a table.
    template <class... Arguments>
    LuaVar CallMethod(const Arguments&... arguments) const
    {
        const LuaVar method = Value();
        return method.IsFunction() || method.IsTable() ? method.Call(table, arguments...) : LuaVar(table.GetState());
    }

    // The rest reads the slot and asks the value: see LuaVar.

    bool IsNil() const { return Value().IsNil(); }
    bool IsBool() const { return Value().IsBool(); }
    bool IsNumber() const { return Value().IsNumber(); }
    bool IsString() const { return Value().IsString(); }
    bool IsTable() const { return Value().IsTable(); }
    bool IsFunction() const { return Value().IsFunction(); }
    bool IsCallable() const { return Value().IsCallable(); }
    bool IsArray() const { return Value().IsArray(); }
    bool ToBool() const { return Value().ToBool(); }
    explicit operator bool() const { return ToBool(); }
    double ToNumber() const { return Value().ToNumber(); }
    float ToFloat() const { return Value().ToFloat(); }
    int ToInt() const { return Value().ToInt(); }
    utf8string ToString() const { return Value().ToString(); }
    bool AsBool() const { return Value().AsBool(); }
    double AsNumber() const { return Value().AsNumber(); }
    utf8string AsString() const { return Value().AsString(); }
    LuaVar GetField(LuaText name) const { return Value().GetField(name); }
    LuaVar GetAt(int index) const { return Value().GetAt(index); }
    LuaVar DeepCopy() const { return Value().Copy(); }
    int Length() const { return Value().Length(); }
    int CountPairs() const { return Value().CountPairs(); }
    std::vector<LuaVar> Items() const { return Value().Items(); }
    LuaTableIterator begin() const;
    LuaTableEnd end() const;

    template <class T>
    T To() const
    {
        return Value().template To<T>();
    }
    template <class T>
    T* ToObject() const
    {
        return Value().template ToObject<T>();
    }
    template <class Names = std::initializer_list<const char*>>
    int ToEnumIndex(const Names& names) const
    {
        return Value().ToEnumIndex(names);
    }
    template <class T>
    bool TryGet(T& out) const
    {
        return Value().TryGet(out);
    }
    template <class T>
    bool Read(LuaText name, T& out) const
    {
        return Value().Read(name, out);
    }
    template <class T>
    bool ReadAt(int index, T& out) const
    {
        return Value().ReadAt(index, out);
    }
    template <class T>
    auto Get(LuaText name, T fallback) const
    {
        return Value().Get(name, fallback);
    }
    template <class T>
    bool Equals(const T& value) const
    {
        return Value().Equals(value);
    }

private:
    friend class LuaVar;

    LuaTableRef(LuaVar table, LuaVar key, LuaVar* nilOwner = nullptr);
    void Assign(const LuaVar& value);

    LuaVar table;
    LuaVar key;

    // While the table is nil, one of these says where a write has to put a new one.
    LuaVar* nilOwner;
    std::shared_ptr<LuaTableRef> nilParent;
};

} // namespace QV
