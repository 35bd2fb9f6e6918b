#include "engine/script/LuaTableRef.h"

namespace QV
{

LuaTableRef::LuaTableRef(LuaVar table, LuaVar key, LuaVar* nilOwner)
    : table(std::move(table)), key(std::move(key)), nilOwner(nilOwner)
{
}

LuaTableRef::LuaTableRef(const LuaTableRef& other) = default;

LuaTableRef::~LuaTableRef() = default;

LuaVar LuaTableRef::Value() const
{
    return table.GetValue(key);
}

void LuaTableRef::Assign(const LuaVar& value)
{
    if (table.IsNil() && nilOwner)
        table = nilOwner->EnsureTable();
    else if (table.IsNil() && nilParent)
        table = nilParent->EnsureTable();
    table.SetValue(key, value);
}

LuaTableRef& LuaTableRef::operator=(const LuaTableRef& other)
{
    Assign(other.Value());
    return *this;
}

void LuaTableRef::SetNil()
{
    table.SetValue(key, LuaVar());
}

LuaVar LuaTableRef::AssignNewTable()
{
    LuaVar value = table.NewTable();
    Assign(value);
    return value;
}

LuaVar LuaTableRef::EnsureTable()
{
    LuaVar value = Value();
    return value.IsNil() ? AssignNewTable() : value;
}

LuaTableRef LuaTableRef::operator[](LuaText subkey) const
{
    return (*this)[LuaVar::MakeKey(table.GetState(), subkey)];
}

LuaTableRef LuaTableRef::operator[](int index) const
{
    return (*this)[LuaVar::MakeNumber(table.GetState(), index)];
}

LuaTableRef LuaTableRef::operator[](const LuaVar& subkey) const
{
    LuaTableRef nested(Value(), subkey);
    if (nested.table.IsNil())
        nested.nilParent = std::make_shared<LuaTableRef>(*this);
    return nested;
}

LuaTableIterator LuaTableRef::begin() const
{
    return Value().begin();
}

LuaTableEnd LuaTableRef::end() const
{
    return {};
}

} // namespace QV
