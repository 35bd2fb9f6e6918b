#include "source/game/objects/SpecialStationTable.h"

#include "engine/script/LuaClass.h"
#include "source/cm/tasks/Task.h"
#include "source/cm/tasks/TaskSystem.h"

SpecialStationTable::SpecialStationTable()
{
    SetLuaClass("SpecialStationTable");
}

void SpecialStationTable::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<SpecialStationTable, Table>(state, "SpecialStationTable")
        .Method("addWaitHeroTask", &SpecialStationTable::AddWaitHeroTask)
        .Method("removeWaitHeroTask", &SpecialStationTable::RemoveWaitHeroTask);
}

void SpecialStationTable::AddWaitHeroTask(Character* hero)
{
    if (!hero)
        return;

    const QV::SmartPtr<SpecialStationTable> self(this);
    const QV::SmartPtr<Character> held(hero);
    RemoveWaitHeroTask();
    waitingHero = hero;
    waitTask = hero->AddTaskAtFront(std::make_shared<Task>(Timer::Infinite));
}

void SpecialStationTable::RemoveWaitHeroTask()
{
    const QV::SmartPtr<Character> hero = std::exchange(waitingHero, nullptr).Lock();
    const TaskPtr task = std::exchange(waitTask, {}).lock();
    if (!hero)
        return;

    if (TaskSystem* tasks = hero->GetTaskSystem())
        tasks->CancelTask(task.get(), hero.Get());
    hero->PlayAnimationDesc("idle", Animation::Endless);
}
