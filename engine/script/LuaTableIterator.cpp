#include "engine/script/LuaTableIterator.h"

#include "engine/script/LuaStack.h"
#include "engine/script/LuaState.h"

#include <algorithm>
#include <cmath>

namespace QV
{

namespace
{

bool IsIndex(const LuaVar& key)
{
    return key.IsNumber() && key.ToNumber() >= 1 && std::floor(key.ToNumber()) == key.ToNumber();
}

} // namespace

LuaTableIterator::LuaTableIterator(const LuaVar& table, Order order)
{
    if (!table.IsTable())
        return;
    LuaState* state = table.GetState();
    lua_State* thread = state->GetRawState();
    const LuaStackGuard guard(thread);
    table.Push(thread);
    for (lua_pushnil(thread); lua_next(thread, -2); lua_pop(thread, 1))
        pairs.push_back({LuaVar::FromStack(state, thread, -2), LuaVar::FromStack(state, thread, -1)});

    if (order == Order::IndexFirst)
    {
        const auto indices = std::ranges::stable_partition(pairs, IsIndex, &LuaPair::key);
        const auto byIndex = [](const LuaPair& pair) { return pair.key.ToNumber(); };
        // What Lua keeps as an array is walked in order already.
        if (!std::ranges::is_sorted(pairs.begin(), indices.begin(), {}, byIndex))
            std::ranges::sort(pairs.begin(), indices.begin(), {}, byIndex);
    }
}

LuaTableIterator::~LuaTableIterator() = default;

} // namespace QV
