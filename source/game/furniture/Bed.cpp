#include "source/game/furniture/Bed.h"

#include "engine/core/KeepAlive.h"
#include "engine/script/LuaClass.h"
#include "source/game/customers/CustomerGroupState.h"

Bed::Bed()
{
    SetLuaClass("Bed");
}

void Bed::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<Bed, Table>(state, "Bed").Property("fakeCustomer", &Bed::fakeCustomer);
}

void Bed::SetPlateState(PlateState state)
{
    if (state != PlateState::Dirty)
        return Table::SetPlateState(state);

    const auto self = QV::KeepAlive(this);
    ShowPlates(state);
    FireTrigger("tableDirty");
    CreateOverheadImage(GetLuaTable().GetField("dirtyBusyImage").ToString(), this);
    MoveOverheadToDirtyPosition();
    CommitPlateState(state);
}

void Bed::ResetAfterCleaning()
{
    SetPlateState(IsGroupIn(CustomerGroupState::AskCleanToOrder) ? PlateState::Occupied : PlateState::Empty);
}

bool Bed::NeedsCleaning() const
{
    return Table::NeedsCleaning() &&
           (IsGroupIn(CustomerGroupState::AskCleanToOrder) || IsGroupIn(CustomerGroupState::AskCleanToPay));
}

bool Bed::ShowDirtyExclamation()
{
    if (GetPlateState() != PlateState::Dirty)
        return false;

    RemoveOverhead(false);
    CreateOverheadImage(DirtyImage, this, {}, PopMode::Never);
    MoveOverheadToDirtyPosition();
    return true;
}
