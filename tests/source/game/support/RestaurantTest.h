#pragma once

#include "source/game/level/MorLevel.h"
#include "tests/source/cm/support/LevelTest.h"

/// A restaurant that is always open: no product choice, display or end of the shift.
///
/// It has the Lua globals `hero`, who stands at (0, 0) where all work is done unless an object says otherwise, and
/// `tray`, with three slots at (1000, 1300). `work(object [, actor])` queues work and gives the task.
class RestaurantTest : public LevelTest
{
protected:
    RestaurantTest();

    void RegisterClasses(QV::ObjectFactory& factory) override;
    MorLevel& Open(const std::string& fields = {});

    /// What the challenge has heard of the tray and its products since the last call, such as "added #tea".
    std::vector<std::string> TakeChallengeEvents();
};
