#include "source/cm/world/grid/GridNode.h"

#include "engine/script/LuaClass.h"
#include "source/cm/world/grid/Grid.h"

using namespace QV;

void GridNode::RegisterLuaClass(LuaState* state)
{
    SetupLuaClass(state, "GridNode", "");
}

LuaVar GridNode::PushToLua(LuaState* state) const
{
    const LuaVar table = LuaVar::MakeTable(state);
    table.RawSet("__cpp", LuaVar::MakeObject(state, this));
    table.SetMetatable(state->GetClass("GridNode"));
    return table;
}

int GridNode::GetIndex() const
{
    return row * grid->GetGridWidth() + col;
}

PointF GridNode::GetCenter() const
{
    return grid->GetCellCenter(col, row);
}

GridNode* GridNode::GetNeighbour(int dx, int dy) const
{
    return grid->IsValid(col + dx, row + dy) ? grid->GetNode(col + dx, row + dy) : nullptr;
}
