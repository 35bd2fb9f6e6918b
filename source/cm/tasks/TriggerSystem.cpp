#include "source/cm/tasks/TriggerSystem.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Numeric.h"
#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"

#include <algorithm>

namespace
{

/// Unless the level says otherwise, its values never shorten a delay below this.
constexpr int DefaultMinimumDelayMs = 1000;

int StretchDelay(Level& level, const Trigger& trigger, int delay, bool isFirst)
{
    const int minimum = level.CalcValueI("spawnDelayMinimum", std::min(delay, DefaultMinimumDelayMs));
    const int stretched = std::max(level.CalcValueI("spawnDelay", delay), minimum);
    if (trigger.name != "spawn" || isFirst)
        return stretched;
    const float factor = level.CalcValueWithMetadifficultyLevel("metadifficultySpawnDelayMultiplier");
    return QV::Truncate(static_cast<float>(stretched) * factor);
}

} // namespace

TriggerSystem::TriggerSystem()
{
    SetLuaClass("TriggerSystem");
}

void TriggerSystem::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<TriggerSystem, SpriteExt>(state, "TriggerSystem");
}

void TriggerSystem::SetLevel(Level* newLevel)
{
    level = newLevel;
}

void TriggerSystem::CreateTriggers()
{
    for (const auto& [key, entry] : GetLuaTable().GetField("triggers"))
        CreateTrigger(entry, LastTriggerTime());
}

void TriggerSystem::CreateTrigger(const QV::LuaVar& entry, int baseTime)
{
    const auto owner = level.Lock();
    if (owner && owner->CallHook("shouldCreateTrigger", entry.GetField("trigger"), entry).Equals(false))
        return;

    Trigger trigger{.name = entry.Get("trigger", ""), .offset = entry.Get("offset", 0), .data = entry};
    int delay = entry.Get("delay", 0);
    if (owner)
        delay = StretchDelay(*owner, trigger, delay, baseTime <= 0);
    trigger.time = QV::Truncate(static_cast<double>(baseTime) + delay);
    triggers.insert(std::ranges::upper_bound(triggers, trigger.time, {}, &Trigger::time), trigger);
}

int TriggerSystem::LastTriggerTime() const
{
    return triggers.empty() ? 0 : std::max(triggers.back().time, 0);
}

void TriggerSystem::Tick(int ms)
{
    const auto self = QV::KeepAlive(this);
    SpriteExt::Tick(ms);

    const auto owner = level.Lock();
    if (!owner || !owner->IsGameplayRunning() || owner->elapsedTime <= 0)
        return;

    // Offsets can make any trigger due, not only the first.
    const auto isDue = [elapsed = owner->elapsedTime](const Trigger& trigger) {
        return elapsed >= static_cast<double>(trigger.time) + trigger.offset;
    };
    for (auto due = std::ranges::find_if(triggers, isDue); due != triggers.end();
         due = std::ranges::find_if(triggers, isDue))
    {
        const Trigger trigger = std::move(*due);
        triggers.erase(due);
        owner->CallHook("fireTrigger", trigger.name, trigger.data);
    }
}
