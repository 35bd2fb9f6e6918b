#include "engine/core/Numeric.h"
#include "engine/script/LuaState.h"
#include "engine/ui/effects/ModifierParticles.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/MorLevel.h"
#include "source/game/objects/StationaryCharacter.h"

namespace
{
constexpr float SparkleScale = 2;

bool IsEntertainer(const Object* worker)
{
    return worker && worker == GetCurrentEntertainer();
}

bool MayClean(const Object& worker)
{
    const MorLevel* level = GetCurrentMorLevel();
    const bool heroHasNoHelp = &worker == GetCurrentLevelHero() && !(level && level->HasCleaner());
    return heroHasNoHelp || &worker == MorLevel::GetCurrentCleaner() ||
           worker.GetLuaTable().GetField("helperType").Equals("cleaner");
}

void PlaySparkle(Table& table)
{
    const QV::PointF offset = table.sparklePosition - table.GetLocation();
    GetLevelAnimationRoot()->Add(
        QV::ModifierParticles::Create(table, GetEffectLibrary(), "sparkle_table", offset.x, offset.y, SparkleScale));
}
} // namespace

bool Table::AllowWork(Character* worker)
{
    if (IsEntertainer(worker) && !(IsUsedInGameplay() && GetCurrentEntertainer()->ServesPlace(place)))
        return false;

    // The scripts give the base class its rule.
    const QV::LuaVar baseClass = QV::GetLuaGlobal("classes").GetField("Table").GetField("super");
    return baseClass.CallMethod("allowWork", worker).ToBool();
}

bool Table::OnWorkStart(WorkTask* task)
{
    const QV::SmartPtr<Table> self(this);
    const QV::SmartPtr<Object> worker = task ? task->GetActorAs<Object>() : nullptr;

    if (IsEntertainer(worker.Get()))
        return IsOccupied() ? StartEntertaining(*task, *worker) : Object::OnWorkStart(task);
    if (plateState == PlateState::Dirty)
        return worker && StartCleaning(*task, *worker);

    const QV::SmartPtr<CustomerGroup> guests = group.Lock();
    if (!guests)
        return Object::OnWorkStart(task);

    CallHook("defaultOnWorkStart", task);
    guests->OnCustomerWorkStart(task);
    return true;
}

void Table::OnWorkFinish(WorkTask* task)
{
    const QV::SmartPtr<Table> self(this);
    const QV::SmartPtr<Object> worker = task ? task->GetActorAs<Object>() : nullptr;

    if (IsEntertainer(worker.Get()))
        return FinishEntertaining(*worker);

    if (task && plateState == PlateState::Dirty)
    {
        FinishCleaning(*task);
        OnWorkTaskRemoved(task);
        return;
    }

    if (const QV::SmartPtr<CustomerGroup> guests = group.Lock())
    {
        if (worker)
            worker->PlayDefaultAnimation();
        guests->OnCustomerWorkFinish(task);
    }
    Object::OnWorkFinish(task);
}

void Table::OnWorkCancel(WorkTask* /*task*/)
{
    StopLoopSample();
}

bool Table::StartEntertaining(WorkTask& task, Object& entertainer)
{
    const QV::SmartPtr<CustomerGroup> guests = group.Lock();
    const QV::LuaVar& script = entertainer.GetLuaTable();
    const int duration = CalcValueI("entertainDuration", 0);
    const int frameTime = script.Get("entertainFrameTime", 0);

    entertainer.SetDirection(
        GetLuaTable().GetEnumField("entertainDirection", Character::DirectionNames, Character::Down));
    entertainer.PlayAnimationDesc(script.Get("workAnimation", "entertain"),
                                  script.Get("entertainCycles", Animation::Endless), Animation::WhenFinished::Stay,
                                  frameTime);
    if (frameTime == Animation::DefaultFrameTime)
        entertainer.SetAnimationDuration(duration);

    task.timer.duration = duration;
    guests->SetMoodDropDisabled(true);
    if (const QV::utf8string soundId = script.Get("entertainSoundId", ""); !soundId.empty())
        PlaySampleAtNode(this, soundId);
    return true;
}

void Table::FinishEntertaining(Object& entertainer)
{
    entertainer.PlayDefaultAnimation();

    const QV::SmartPtr<CustomerGroup> guests = group.Lock();
    if (guests && guests->IsMoodDropDisabled())
    {
        guests->SetMoodDropDisabled(false);
        guests->FinishBeingEntertained();
    }
}

int Table::CalcCleanDuration(const SpriteExt& worker) const
{
    const auto base = static_cast<float>(CalcValueI("cleanDuration", 0));
    return QV::Truncate(base * worker.CalcValue("actorCleanDurationMultiplier", 1));
}

bool Table::StartCleaning(WorkTask& task, Object& worker)
{
    if (!MayClean(worker))
        return false;
    if (Level* level = GetCurrentLevel())
        level->OnSuccessfulSequence("cleaner");

    worker.SetDirection(cleanDirection);
    worker.PlayAnimationDesc(cleanAnimation, worker.GetLuaTable().Get("cleanCycles", Animation::Endless));
    task.timer.duration = CalcCleanDuration(worker);

    LoopSample("cleaning_loop:sound");
    RemoveOverhead();
    FireTrigger("cleanTableStart");
    OnWorkTaskAdded(&task);
    return true;
}

void Table::FinishCleaning(WorkTask& task)
{
    const QV::SmartPtr<Table> self(this);
    if (const QV::SmartPtr<Object> worker = task.GetActorAs<Object>())
    {
        if (worker == GetCurrentLevelHero())
            PlaySparkle(*this);
        worker->PlayDefaultAnimation();
    }
    ResetAfterCleaning();
    StopLoopSample();
}

void Table::ResetAfterCleaning()
{
    SetPlateState(PlateState::Empty);
}

bool Table::NeedsCleaning() const
{
    return IsClickable() && plateState == PlateState::Dirty;
}
