#pragma once

#include "source/game/furniture/Table.h"

/// The table of a patient, who stays in it while it is dirty and asks for it to be cleaned.
class Bed : public Table
{
public:
    Bed();

    static void RegisterLuaClass(QV::LuaState* state);

    /// A dirty bed always shows its plates, under the script's "dirtyBusyImage", and keeps its work position.
    void SetPlateState(PlateState state) override;
    void ResetAfterCleaning() override;
    /// Only while its group asks for it.
    bool NeedsCleaning() const override;

    /// Gives a dirty bed the overhead of a dirty table, and says whether it is dirty.
    bool ShowDirtyExclamation();

    /// Set by the scripts; the group shows it in place of its customers.
    QV::WeakPtr<Object> fakeCustomer;
};
