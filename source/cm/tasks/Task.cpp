#include "source/cm/tasks/Task.h"

#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/cm/tasks/TaskSystem.h"

namespace
{

// These two are upgrades, so a story that mentions them has to play in a level without them too.
bool IsOptionalStaff(const QV::utf8string& name)
{
    return name == "entertainer" || name == "cleaner";
}

} // namespace

Task::Task(int durationMs) : timer(durationMs), taskSystem(GetCurrentTaskSystem())
{
    SetLuaClass("Task");
}

void Task::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<Task, QV::Modifier>(state, "Task")
        .Property("actor", &Task::GetActor, &Task::SetActorFromLua)
        .Property(
            "duration", [](Task& self) { return self.timer.duration; },
            [](Task& self, int ms) { self.timer.duration = ms; })
        .Getter("skippable", &Task::skippable)
        .Property("skipped", &Task::skipped)
        .Getter("workTarget", &Task::GetWorkTarget)
        .Getter("timer", [](Task& self) { return &self.timer; })
        .Property("isScripted", &Task::isScripted)
        .Method("update", &Task::Step);
}

void Task::SetActorFromLua(const QV::LuaVar& value)
{
    if (!value.IsString())
    {
        SetActor(value.ToObject<Actor>());
        return;
    }

    const QV::utf8string actorName = value.ToString();
    if (actorName.empty())
        return;
    const Level* level = GetCurrentLevel();
    Actor* found = level ? level->FindChild<Actor>(actorName) : nullptr;
    if (!found && IsOptionalStaff(actorName))
        SetStatus(Finished);
    else
        SetActor(found);
}

bool Task::Step(int ms)
{
    timer.Update(ms);
    return timer.IsExpired();
}

void Task::EnsureClient()
{
    // Before any hook, since one that skips the story ticks this task again.
    SetStatus(Started);

    const TaskPtr self = SharedFromThis();
    const bool wanted = !GetLuaTable().GetField("condition") || CallHook("evaluateActorSetting", "condition");
    const auto system = taskSystem.Lock();
    if (!wanted || !system || !system->StartTask(self, GetActor()))
        SetStatus(Finished);
}

int Task::Tick(int ms)
{
    if (IsFinished())
        return ms;

    const TaskPtr self = SharedFromThis();
    if (const auto system = taskSystem.Lock(); system && !system->UpdateTask(this, GetActor(), ms))
        return Running;
    Finish();
    return ms;
}

void Task::Finish()
{
    if (IsFinished())
        return;
    SetStatus(Finished);
    if (const auto system = taskSystem.Lock())
        system->FinishTask(this, GetActor());
}
