// An object's input state, and the highlight that shows it.

#include "source/cm/level/Level.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/NodeSound.h"
#include "source/cm/world/Object.h"

#include <algorithm>

namespace
{

constexpr float HoverAlpha = 0.5f;
/// The time in which the highlight moves by 1.
constexpr float FadeMs = 200;

bool IsChoosing(const Level* level)
{
    return level && level->IsChoosing();
}

bool IsInPlay(const Level* level)
{
    return level && level->HasShifts() && level->IsShiftInProgress();
}

float GetBlinkAlpha(const Level* level)
{
    return level ? level->GetHighlightBlinkAlpha() : 0;
}

float Approach(float value, float target, float step)
{
    return target > value ? std::min(value + step, target) : std::max(value - step, target);
}

} // namespace

void Object::SetClickable(bool value)
{
    if (std::exchange(clickable, value) != value)
        UpdateAppearance();
}

void Object::SetSelected(bool value)
{
    if (std::exchange(selected, value) != value)
        UpdateAppearance();
}

void Object::SetHighlightState(HighlightState state)
{
    if (std::exchange(highlightState, state) == state)
        return;
    if (state == HighlightState::Highlighted && !highlightSound.empty())
        PlaySampleAtNode(this, highlightSound);
    UpdateAppearance();
}

void Object::SetHighlighted(bool value)
{
    SetHighlightStateSilently(HighlightState::Highlighted, value);
}

void Object::SetIsDown(bool value)
{
    SetHighlightStateSilently(HighlightState::Down, value);
}

void Object::SetHighlightStateSilently(HighlightState state, bool on)
{
    if (on == (highlightState == state))
        return;
    highlightState = on ? state : HighlightState::None;
    UpdateAppearance();
}

void Object::UpdateAppearance()
{
    cursorRequest.SetActive(IsClickable() && IsInputActive() && highlightState != HighlightState::None);
}

void Object::RenderSprite(QV::Graphics& graphics)
{
    SpriteExt::RenderSprite(graphics);
    if (!doHighlight || highlightCurrentAlpha <= 0)
        return;

    // The base's setter, because the shadow must not follow this alpha.
    const float alpha = GetAlpha();
    const QV::BlendMode mode = GetBlendMode();
    SetBlendMode(QV::BlendMode::Additive);
    GraphicsSettings::SetAlpha(alpha * highlightCurrentAlpha);
    SpriteExt::RenderSprite(graphics);
    SetBlendMode(mode);
    GraphicsSettings::SetAlpha(alpha);
}

// This runs for every object in every frame. An object at rest must neither allocate nor touch Lua here.
void Object::UpdateHighlight(int ms)
{
    Level* level = GetCurrentLevel();
    ChooseHighlightTarget(level);
    if (highlightCurrentAlpha != highlightTargetAlpha)
        FadeHighlight(level, ms);
}

void Object::ChooseHighlightTarget(Level* level)
{
    if (level && level->IsInStory())
        highlightTargetAlpha = 0;
    else if (selected || blinkLikeProduct)
        highlightTargetAlpha = GetBlinkAlpha(level);
    else if (highlightState != HighlightState::None)
    {
        highlightTargetAlpha = HoverAlpha;
        if (IsChoosing(level) && !groupHighlighted)
            LeadUpgradeGroup(*level);
        else if (IsInPlay(level))
            SetAdditionalHighlight(highlightCurrentAlpha);
    }
    else if (IsAwaitingWorker(level))
    {
        highlightTargetAlpha = GetBlinkAlpha(level);
        if (IsInPlay(level))
            SetAdditionalHighlight(highlightTargetAlpha);
    }
    else
    {
        highlightTargetAlpha = 0;
        if (IsChoosing(level) && leadsUpgradeGroup)
            ReleaseUpgradeGroup(*level);
    }
}

void Object::FadeHighlight(Level* level, int ms)
{
    if (groupHighlighted && IsChoosing(level))
        return;
    if (IsInPlay(level) && GetLuaTable().Get("overwriteHighlightOnGameplay", false))
        return;

    highlightCurrentAlpha = Approach(highlightCurrentAlpha, highlightTargetAlpha, static_cast<float>(ms) / FadeMs);
    if (IsChoosing(level) && GetName() == groupLeaderName)
    {
        for (Object* follower : FindUpgradeGroupFollowers(*level))
            follower->highlightCurrentAlpha = follower->highlightTargetAlpha = highlightCurrentAlpha;
    }
    SetAdditionalHighlight(highlightCurrentAlpha);
}

bool Object::IsAwaitingWorker(const Level* level) const
{
    const TaskSystem* tasks = level ? level->GetTaskSystem() : nullptr;
    if (!tasks)
        return false;

    // By index, because asking for the cleaner may run a script.
    const TaskSystem::TaskList& pending = tasks->GetPendingTasks();
    for (std::size_t index = 0; index < pending.size(); ++index)
    {
        if (!IsWorkTaskForObject(pending[index].get(), this))
            continue;
        const Actor* worker = pending[index]->GetActor();
        if (worker && (worker == level->GetHero() || worker == level->GetCleaner()))
            return true;
    }
    return false;
}

void Object::SetAdditionalHighlight(float alpha) const
{
    if (auto* additional = GetLuaTable().GetField("additionalHighlight").ToObject<Object>())
        additional->highlightCurrentAlpha = alpha;
}

void Object::LeadUpgradeGroup(Level& level)
{
    if (GetLuaTable().GetField("upgradeGroup").IsNil())
        return;

    leadsUpgradeGroup = true;
    groupLeaderName = GetName();
    for (Object* follower : FindUpgradeGroupFollowers(level))
    {
        follower->groupHighlighted = true;
        follower->highlightCurrentAlpha = highlightCurrentAlpha;
        follower->highlightTargetAlpha = HoverAlpha;
    }
}

void Object::ReleaseUpgradeGroup(Level& level)
{
    leadsUpgradeGroup = false;
    for (Object* follower : FindUpgradeGroupFollowers(level))
        follower->groupHighlighted = false;
}

std::vector<Object*> Object::FindUpgradeGroupFollowers(Level& level) const
{
    std::vector<Object*> followers;
    const QV::LuaVar group = GetLuaTable().GetField("upgradeGroup");
    if (group.IsNil())
        return followers;

    for (const auto& sprite : level.CollectUpgradeGroup(group.ToString()))
    {
        auto* object = dynamic_cast<Object*>(sprite.Get());
        if (object && object->GetName() != groupLeaderName)
            followers.push_back(object);
    }
    return followers;
}
