#include "source/game/furniture/BedQueue.h"

#include "engine/script/LuaClass.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Table.h"

BedQueue::BedQueue()
{
    SetLuaClass("BedQueue");
}

void BedQueue::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<BedQueue, TableQueue>(state, "BedQueue");
}

bool BedQueue::MustWaitAt(const Table& bed) const
{
    return bed.GetPlateState() == PlateState::Busy;
}

void BedQueue::StartOrdering(CustomerGroup& group)
{
    if (SeatAndAskForMenu(group))
        return;

    Table* bed = group.GetTable();
    if (bed && bed->GetPlateState() == PlateState::Dirty)
        return group.SetState(CustomerGroupState::AskCleanToOrder);

    if (bed)
        bed->SetPlateState(PlateState::Occupied);
    ThinkOrOrder(group);
}
