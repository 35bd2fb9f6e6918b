#include "engine/core/Numeric.h"
#include "source/cm/level/Level.h"
#include "source/cm/tasks/TriggerSystem.h"

#include <algorithm>

using namespace QV;

namespace
{

/// Where one factor or summand is looked for.
struct ValueSource
{
    bool ofObject;
    const char* table;
};

constexpr ValueSource Multipliers[] = {{true, "valueMultipliers"},
                                       {true, "timedValueMultipliers"},
                                       {true, "upgradeMultipliers"},
                                       {false, "valueMultipliers"},
                                       {false, "upgradeMultipliers"}};

constexpr ValueSource Adders[] = {{true, "valueAdders"},
                                  {true, "timedValueAdders"},
                                  {true, "upgradeAdders"},
                                  {false, "valueAdders"},
                                  {false, "upgradeAdders"}};

} // namespace

float Level::CalcValue(LuaText valueName, float fallback, const LuaObject* object) const
{
    const LuaVar noTable;
    const LuaVar& levelTable = GetLuaTable();
    const LuaVar& objectTable = object ? object->GetLuaTable() : noTable;
    const LuaVar key = LuaVar::MakeKey(levelTable.GetState(), valueName);
    const auto lookUp = [&](const ValueSource& source) {
        return (source.ofObject ? objectTable : levelTable).GetField(source.table).GetValue(key);
    };

    // The object's own field is read raw: a property of that name would call back here.
    LuaVar base = lookUp({true, "values"});
    if (!base)
        base = objectTable.RawGet(key);
    if (!base)
        base = lookUp({false, "values"});

    float result = base ? static_cast<float>(base.AsNumber()) : fallback;
    for (const ValueSource& source : Multipliers)
    {
        if (const LuaVar factor = lookUp(source))
            result = static_cast<float>(factor.AsNumber() * result);
    }
    for (const ValueSource& source : Adders)
    {
        if (const LuaVar summand = lookUp(source))
            result = static_cast<float>(summand.AsNumber() + result);
    }
    return result;
}

int Level::CalcValueI(LuaText valueName, int fallback, const LuaObject* object) const
{
    return Truncate(CalcValue(valueName, static_cast<float>(fallback), object));
}

int Level::CalcValueIDefault(LuaText valueName, const LuaObject* object) const
{
    return CalcValueI(valueName, 0, object);
}

void Level::CalcLevelDuration()
{
    const double lastTriggerTime = triggerSystem ? triggerSystem->LastTriggerTime() : 0;
    levelDuration = std::max(1, Truncate(lastTriggerTime + CalcValueI("closeDelay")));
}
