#include "engine/script/LuaTableIterator.h"

#include "engine/script/LuaStack.h"
#include "engine/script/LuaState.h"

namespace QV
{

LuaTableIterator::LuaTableIterator(const LuaVar& table)
{
    if (!table.IsTable())
        return;
    LuaState* state = table.GetState();
    lua_State* thread = state->GetRawState();
    const LuaStackGuard guard(thread);
    table.Push(thread);
    for (lua_pushnil(thread); lua_next(thread, -2); lua_pop(thread, 1))
        pairs.push_back({LuaVar::FromStack(state, thread, -2), LuaVar::FromStack(state, thread, -1)});
}

LuaTableIterator::~LuaTableIterator() = default;

} // namespace QV
