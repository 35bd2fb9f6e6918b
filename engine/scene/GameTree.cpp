#include "engine/scene/GameTree.h"

#include "engine/script/LuaState.h"

namespace QV
{

GameTree::GameTree(LuaState* state)
{
    if (!state)
        return;

    state->GetGlobals().SetField("gameTree", GetLuaTable());
    // Scripts may call these debugging aids; they are meant to print nothing.
    GetLuaTable().RawSet("logVisibleSprites", [] {});
    GetLuaTable().RawSet("logAll", [] {});
}

void GameTree::Update(int ms)
{
    if (!IsSuspended())
        TickTree(ms);
}

} // namespace QV
