#pragma once

#include "source/game/furniture/Table.h"

/// A table whose script can give a group a second order on the spot.
class FishingBoat : public Table
{
public:
    FishingBoat();

    static void RegisterLuaClass(QV::LuaState* state);

    /// Seats the group again, and has it order that one product in place of its old order. Ignores a null group.
    void SecondOrder(CustomerGroup* guests, const QV::utf8string& productName);
};
