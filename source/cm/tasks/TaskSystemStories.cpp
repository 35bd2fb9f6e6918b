#include "source/cm/tasks/TaskSystem.h"

#include "engine/core/KeepAlive.h"
#include "source/cm/level/Level.h"
#include "source/cm/progress/Player.h"
#include "source/cm/tasks/Task.h"
#include "source/cm/tasks/TasksAnimation.h"

#include <algorithm>

namespace
{

/// Longer than any task, and still exact as a float.
constexpr int SkipStepMs = (1 << 24) - 1;
constexpr int MaxSkipSteps = 1000;
constexpr int MaxStoriesPerSkip = 999;

QV::utf8string GetStoryName(const QV::LuaVar& triggerData)
{
    const QV::utf8string name = triggerData.Get("name", "");
    QV::utf8string upgradeGroup;
    if (!triggerData.Read("upgradeGroup", upgradeGroup))
        return name;
    Player* player = GetCurrentPlayer();
    return name + "-" + (player ? player->GetUpgradeSelection(upgradeGroup) : "");
}

} // namespace

void TaskSystem::Tick(int ms)
{
    // Not IsNotPaused: that asks about the player's input, which a story itself may shut out.
    if (const Level* level = GetCurrentLevel(); level && level->IsSuspended())
        return;

    const auto self = QV::KeepAlive(this);
    for (const AnimationPtr& story : std::vector(animations))
    {
        story->TickChildren(ms, QV::Modifier::NoPass);
        if (story->HasEnded())
            DropAnimation(story);
    }
    CancelAbandonedTasks();
}

void TaskSystem::DropAnimation(const AnimationPtr& story)
{
    story->Finish();
    std::erase(animations, story);

    // Nothing will update what a removed story was running, and the actors would wait for it for ever.
    for (const TaskPtr& task : TaskList(running))
    {
        if (task->IsSelfOrDescendantOf(story.get()))
            CancelTask(task.get(), task->GetActor());
    }
}

TaskSystem::AnimationPtr TaskSystem::NewAnimation(const QV::LuaVar& description, const QV::LuaVar& actors)
{
    const auto story = std::make_shared<TasksAnimation>();
    story->Setup(description);
    animations.push_back(story);
    for (const auto& [key, value] : actors)
        story->AddActor(value.ToObject<Actor>());
    return story;
}

TaskSystem::AnimationPtr TaskSystem::CreateAnimation(const QV::utf8string& name, const QV::LuaVar& params,
                                                     const QV::LuaVar& root)
{
    const auto self = QV::KeepAlive(this);
    const AnimationPtr story =
        QV::SharedFrom(CallHook("createAnimation", name, params, root).ToObject<TasksAnimation>());
    if (!story)
        return nullptr;

    if (story->GetLuaTable().GetField("precalculateWalkToTasks").AsBool())
        story->PrecalculateWalkToTasks();
    if (story->GetLuaTable().GetField("precalculatePlayAnimationTasks").AsBool())
        story->PrecalculatePlayAnimationTasks();
    return story;
}

bool TaskSystem::HandleTrigger(const QV::utf8string& trigger, const QV::LuaVar& data)
{
    if (trigger != "animation" || !data.GetField("name").IsString())
        return false;
    CreateAnimation(GetStoryName(data), data.GetField("params"), data.GetField("root"));
    return true;
}

TaskSystem::AnimationPtr TaskSystem::GetScriptedAnimation(const QV::utf8string& name) const
{
    const auto found = std::ranges::find(animations, name, &TasksAnimation::GetName);
    return found != animations.end() ? *found : nullptr;
}

void TaskSystem::RemoveAnimation(const QV::utf8string& name)
{
    if (const AnimationPtr story = GetScriptedAnimation(name))
        story->SetCancelled(true);
}

bool TaskSystem::IsActorInAnimation(const Actor* actor) const
{
    return std::ranges::any_of(animations, [actor](const AnimationPtr& story) { return story->HoldsActor(actor); });
}

bool TaskSystem::IsAnyAnimationSkippable() const
{
    return std::ranges::any_of(animations, &TasksAnimation::CanSkipNow);
}

bool TaskSystem::IsAnyAnimationNonSkippableOnFirstTime() const
{
    return std::ranges::any_of(animations, &TasksAnimation::IsNonSkippableOnFirstTime);
}

void TaskSystem::NotifyAnimationsFinished()
{
    for (const AnimationPtr& story : std::vector(animations))
        story->NotifyFinished();
}

bool TaskSystem::SkipAnimation(AnimationPtr story)
{
    if (!story)
        return false;
    const auto self = QV::KeepAlive(this);

    // Even a story that is over already is advanced once: one removed before it began begins and ends there. The
    // last advance only tells that the story would not end.
    const bool wasSkipping = std::exchange(skipping, true);
    bool ended = false;
    for (int step = 1; step <= MaxSkipSteps && !ended; ++step)
    {
        story->TickChildren(SkipStepMs, QV::Modifier::NoPass);
        ended = step < MaxSkipSteps && story->HasEnded();
    }
    skipping = wasSkipping;

    if (!ended)
        return false;
    story->Finish();
    return true;
}

void TaskSystem::SkipAnimations(bool onlyAutoSkippable)
{
    const auto self = QV::KeepAlive(this);
    for (int count = 0; count < MaxStoriesPerSkip && !animations.empty(); ++count)
    {
        const AnimationPtr story = animations.front();
        if ((onlyAutoSkippable && !story->AllowsAutoSkip()) || !SkipAnimation(story))
            return;
        DropAnimation(story);
    }
}
