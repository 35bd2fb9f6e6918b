#pragma once

#include "source/game/furniture/TableQueue.h"

/// The lookout of patients. A dirty bed does not keep them from lying down: they ask for it to be cleaned.
class BedQueue : public TableQueue
{
public:
    BedQueue();

    static void RegisterLuaClass(QV::LuaState* state);

    void StartOrdering(CustomerGroup& group) override;
    bool MaySitDown(const Customer& customer) const override { return IsWillingToSit(customer); }

protected:
    bool MustWaitAt(const Table& bed) const override;
};
