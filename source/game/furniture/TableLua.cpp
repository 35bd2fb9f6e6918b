#include "engine/script/LuaClass.h"
#include "source/cm/effects/FountainCoin.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Chair.h"
#include "source/game/furniture/Table.h"

#include <algorithm>

namespace
{
/// By its number or its occupant; without either, the first.
Chair* GetChair(Table& table, const QV::LuaVar& which)
{
    if (which.IsNil())
        return table.GetChairByIndex(0);
    if (which.IsNumber())
        return table.GetChairByIndex(std::max(which.ToInt(), 0) - 1);
    return table.GetChairOfOccupant(which.ToObject<Object>());
}

void SetCleanDirection(Table& table, const QV::LuaVar& value)
{
    table.cleanDirection = Character::ParseDirection(value).value_or(table.cleanDirection);
}

void DoCoinAnimation(Table& /*table*/, QV::GameNode* target, const QV::LuaVar& options)
{
    ThrowFountainCoin(target, options, false);
}
} // namespace

void Table::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<Table, Object>(state, "Table")
        .Property("cleanPosition", &Table::cleanPosition)
        .Property("entertainPosition", &Table::entertainPosition)
        .Property("sparklePosition", &Table::sparklePosition)
        .Property("veskaPos", &Table::veskaPos)
        .EnumProperty("plateState", &Table::GetPlateState, &Table::SetPlateState, PlateStateNames)
        .Getter("isOccupied", &Table::IsOccupied)
        .Getter("numChairs", &Table::GetChairCount)
        .Getter("group", &Table::GetGroup)
        .Property("place", &Table::place)
        .Property("skipThink", &Table::skipThink)
        .Property("autoClean", &Table::autoClean)
        .Property("noPlates", &Table::noPlates)
        .Property("minGroupSize", &Table::minGroupSize)
        .Property("highlightCustomers", &Table::highlightCustomers)
        .Setter("cleanDirection", &SetCleanDirection)
        .Setter("cleanAnimation", &Table::cleanAnimation)
        .Method("cpp_onLevelInitialized", &Table::OnLevelInitialized)
        .Method("allowWork", &Table::AllowWork)
        .Method("getChair", &GetChair)
        .Method("standUpCustomers", &Table::StandUpCustomers)
        .Method("doCoinAnimation", &DoCoinAnimation)
        // A table that starts dirty moves its work position, which must be known by then.
        .AssignSetupKeysLast({"plateState"});
}
