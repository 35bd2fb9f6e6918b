#include "source/game/customers/Hero.h"

#include "engine/script/LuaClass.h"
#include "source/game/level/MorLevel.h"
#include "source/game/tray/Tray.h"

namespace
{

constexpr int TrayWorth = 64;

} // namespace

Hero::Hero()
{
    SetLuaClass("Hero");
}

Hero::Hero(const Hero& other) : MorCharacter(other), carrying(other.carrying)
{
    SetLuaClass("Hero");
}

void Hero::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<Hero, MorCharacter>(state, "Hero");
}

QV::SmartPtr<MorCharacter> Hero::Clone() const
{
    return QV::MakeSmart<Hero>(*this);
}

void Hero::Tick(int ms)
{
    const QV::SmartPtr<Hero> self(this);
    MorCharacter::Tick(ms);
    UpdateCarrying();
}

void Hero::UpdateCarrying()
{
    const MorLevel* level = GetCurrentMorLevel();
    const Tray* tray = level ? level->FindTrayFor(this) : nullptr;
    if (!tray || carrying == (tray->GetProductCount() != 0))
        return;
    carrying = !carrying;
    PlayCurrentAnimation();
}

void Hero::CollectAnimationResources(const QV::utf8string& name, AnimationCandidateList& list) const
{
    MorCharacter::CollectAnimationResources(name, list);
    const MorLevel* level = GetCurrentMorLevel();
    if (carrying && !IsLocked() && level && !level->HasShiftFinished())
        list.Add("tray", TrayWorth);
}
