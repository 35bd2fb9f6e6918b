#pragma once

#include "engine/script/LuaVar.h"

#include <vector>

namespace QV
{

struct LuaPair
{
    LuaVar key;
    LuaVar value;
};

struct LuaTableEnd
{
};

/// Walks the pairs that a table held when the walk began: `for (const auto& [key, value] : table)`.
class LuaTableIterator
{
public:
    explicit LuaTableIterator(const LuaVar& table);
    ~LuaTableIterator();

    const LuaPair& operator*() const { return pairs[position]; }
    const LuaPair* operator->() const { return &pairs[position]; }
    void operator++() { ++position; }
    bool operator==(const LuaTableEnd&) const { return position >= pairs.size(); }

private:
    std::vector<LuaPair> pairs;
    std::size_t position = 0;
};

} // namespace QV
