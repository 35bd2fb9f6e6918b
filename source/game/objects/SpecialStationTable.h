#pragma once

#include "source/game/furniture/Table.h"

#include <memory>

/// A table at which the hero stays while its guests make their gestures.
class SpecialStationTable : public Table
{
public:
    SpecialStationTable();

    static void RegisterLuaClass(QV::LuaState* state);

    /// From the end of her present task on she takes no other, until RemoveWaitHeroTask. Ignores null.
    void AddWaitHeroTask(Character* hero);
    /// Does nothing while nobody waits.
    void RemoveWaitHeroTask();

private:
    QV::WeakPtr<Character> waitingHero;
    std::weak_ptr<Task> waitTask;
};
