#pragma once

#include "engine/core/text/utf8string.h"

/// One product of an order.
struct OrderItem
{
    /// Begins with "#". Empty in the item that stands for "no match".
    QV::utf8string name = {};
    /// The mood levels that its delivery gives. The customer group fills it in when it takes the order.
    int increaseHappiness = 0;
};
