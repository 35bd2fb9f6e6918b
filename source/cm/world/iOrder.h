#pragma once

#include "engine/core/SmartPtr.h"

class SpriteExt;

/// What a level object needs of the order that it shows. The game's class "Order" implements it.
class iOrder
{
public:
    virtual ~iOrder() = default;

    virtual void AddEmptyStep() = 0;
    /// A balloon with the products that the current step still lacks; empty when it lacks none, or there is no step.
    virtual QV::SmartPtr<SpriteExt> CreateOverhead(int slotsPerRow, int maxSlots, bool playSound) = 0;
};
