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
    enum class Order
    {
        /// Lua's own.
        Table,
        /// The keys 1, 2, 3 and every other positive whole number in ascending order, then the rest in Lua's order.
        IndexFirst,
    };

    explicit LuaTableIterator(const LuaVar& table, Order order = Order::Table);
    ~LuaTableIterator();

    const LuaPair& operator*() const { return pairs[position]; }
    const LuaPair* operator->() const { return &pairs[position]; }
    void operator++() { ++position; }
    bool operator==(const LuaTableEnd&) const { return position >= pairs.size(); }

private:
    std::vector<LuaPair> pairs;
    std::size_t position = 0;
};

/// `for (const auto& [index, item] : list.InIndexOrder())`. Saved lists are read so: Lua keeps a list that was written
/// with its indices, as saved data is, in no particular order.
struct LuaIndexOrder
{
    LuaTableIterator begin() const { return LuaTableIterator(table, LuaTableIterator::Order::IndexFirst); }
    LuaTableEnd end() const { return {}; }

    LuaVar table;
};

} // namespace QV
