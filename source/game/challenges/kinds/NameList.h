#pragma once

#include "engine/script/LuaVar.h"

#include <vector>

/// The categories or customer types that a challenge's entry lists.
class NameList
{
public:
    /// Adds a string, or every value of a table.
    void Read(const QV::LuaVar& value);
    /// Ignores an empty name.
    void AddIfAny(const QV::utf8string& name);

    bool IsEmpty() const { return names.empty(); }
    bool Contains(const QV::utf8string& name) const;
    bool ContainsCategoryOf(const QV::utf8string& product) const;

private:
    std::vector<QV::utf8string> names;
};
