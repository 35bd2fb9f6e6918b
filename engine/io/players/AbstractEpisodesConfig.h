#pragma once

#include "engine/core/BaseObject.h"
#include "engine/script/LuaObject.h"

namespace QV
{

/// What the engine knows of the game's episodes and shifts. All numbers count from 1; a missing episode or shift
/// answers 0.
class AbstractEpisodesConfig : public BaseObject, public LuaObject
{
public:
    static void RegisterLuaClass(LuaState* state);

    virtual int GetShiftCount(int episode) const = 0;
    virtual int CountNotificationShifts() const = 0;
    virtual int CountCrossPromotionShifts() const = 0;

    /// The running number of a shift among the regular shifts of all episodes.
    virtual int GetShiftNumber(int episode, int shift) const = 0;
    virtual int GetRegularShiftCount(int episode) const = 0;

    /// The index within its episode of the n-th regular shift.
    virtual int GetRegularShiftIndex(int episode, int n) const = 0;
};

} // namespace QV
