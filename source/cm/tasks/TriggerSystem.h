#pragma once

#include "source/cm/tasks/Trigger.h"
#include "source/cm/world/sprite/SpriteExt.h"

#include <vector>

class Level;

/// A level's timeline. While the gameplay runs, it hands each trigger that has fallen due to the level's "fireTrigger",
/// once.
class TriggerSystem : public SpriteExt
{
public:
    TriggerSystem();

    static void RegisterLuaClass(QV::LuaState* state);

    /// Nothing fires without a level.
    void SetLevel(Level* newLevel);
    /// Schedules the entries of its own "triggers" table, each after the latest one before it.
    void CreateTriggers();
    /// The level's "shouldCreateTrigger" may veto the entry, and its values may stretch the delay.
    void CreateTrigger(const QV::LuaVar& entry, int baseTime);
    /// Of the triggers that have yet to fire; never below 0.
    int LastTriggerTime() const;
    /// Those that have yet to fire, by time.
    const std::vector<Trigger>& GetTriggers() const { return triggers; }

    void Tick(int ms) override;

private:
    QV::WeakPtr<Level> level;
    std::vector<Trigger> triggers;
};
