#include "engine/scene/modifiers/ModifierDelay.h"

#include "engine/script/LuaClass.h"

#include <algorithm>

namespace QV
{

ModifierDelay::ModifierDelay(int durationMs) : remaining(std::max(durationMs, 0))
{
    SetLuaClass("ModifierDelay");
}

ModifierPtr ModifierDelay::Create(int durationMs)
{
    return std::make_shared<ModifierDelay>(durationMs);
}

void ModifierDelay::RegisterLuaClass(LuaState* state)
{
    LuaClass<ModifierDelay, Modifier>(state, "ModifierDelay");
}

void ModifierDelay::Setup(const LuaVar& description)
{
    Modifier::Setup(description);
    if (!description.Read("duration|time", remaining) && description.Read("modifier", watched))
        remaining = -1;
}

int ModifierDelay::Tick(int ms)
{
    int leftOver = ms;
    if (remaining >= 0)
    {
        remaining -= ms;
        leftOver = -remaining;
    }
    else if (const ModifierPtr other = watched.lock(); other && !other->IsFinished())
        leftOver = Running;

    if (leftOver >= 0)
        Finish();
    return leftOver;
}

} // namespace QV
