#include "source/cm/tasks/TasksAnimation.h"

#include "source/cm/tasks/kinds/PlayAnimationTask.h"
#include "source/cm/tasks/kinds/WalkToTask.h"
#include "source/cm/world/Object.h"

#include <algorithm>
#include <set>

namespace
{

/// What a story will ask one actor to show.
struct Wardrobe
{
    QV::SmartPtr<SpriteExt> sprite;
    std::set<QV::utf8string> clips;
    std::set<QV::utf8string> outfits;
};

bool HasScriptClass(const Task& task, const char* className)
{
    return task.GetLuaTable().Get("className", "") == className;
}

void NoteNeeds(const Task& task, Wardrobe& wardrobe)
{
    const QV::LuaVar& table = task.GetLuaTable();
    if (const auto* play = dynamic_cast<const PlayAnimationTask*>(&task))
        wardrobe.clips.insert(play->clip.name);
    else if (const auto* walk = dynamic_cast<const WalkToTask*>(&task))
        wardrobe.clips.insert(walk->GetWalkAnimation());
    else if (HasScriptClass(task, "GestureTask"))
    {
        for (const char* key : {"storyCompleteAnimation", "storyIdleAnimation", "storyActiveAnimation"})
            wardrobe.clips.insert(table.Get(key, ""));
    }
    else if (HasScriptClass(task, "SetCharacterOutfit"))
    {
        if (const QV::utf8string section = table.Get("defaultSection", ""); !section.empty())
            wardrobe.outfits.insert(section);
    }
}

void PlayClips(const Wardrobe& wardrobe)
{
    for (const QV::utf8string& name : wardrobe.clips)
    {
        for (const char* suffix : {"", "_up", "_right"})
            wardrobe.sprite->PlayAnimationDesc(name + suffix, 1);
    }
}

void Rehearse(const Wardrobe& wardrobe)
{
    PlayClips(wardrobe);
    if (wardrobe.clips.empty() || wardrobe.outfits.empty())
        return;

    SpriteExt& sprite = *wardrobe.sprite;
    const QV::utf8string baseAnimation = sprite.GetBaseAnimation();
    const QV::utf8string section = sprite.defaultSection;
    for (const QV::utf8string& outfit : wardrobe.outfits)
    {
        sprite.defaultSection = outfit;
        sprite.SetBaseAnimation(outfit);
        PlayClips(wardrobe);
    }
    // The section goes first: a new base animation looks for its image at once.
    sprite.defaultSection = section;
    sprite.SetBaseAnimation(baseAnimation);
}

} // namespace

void TasksAnimation::PrecalculateWalkToTasks()
{
    for (const TaskPtr& task : CollectTasks())
    {
        const auto object = task->GetActorAs<Object>();
        if (auto* walk = dynamic_cast<WalkToTask*>(task.get()); walk && object)
        {
            walk->PrecalculatePath(object->GetPosition());
            const QV::PointF destination = walk->GetTarget().GetRoundedPosition();
            object->SetLocation(destination.x, destination.y);
        }
        if (task->GetActor() && HasScriptClass(*task, "PositionTask"))
            task->CallHook("finish");
    }
}

void TasksAnimation::PrecalculatePlayAnimationTasks()
{
    std::vector<Wardrobe> wardrobes;
    for (const TaskPtr& task : CollectTasks())
    {
        const auto sprite = task->GetActorAs<SpriteExt>();
        if (!sprite)
            continue;
        const auto known = std::ranges::find(wardrobes, sprite, &Wardrobe::sprite);
        NoteNeeds(*task, known != wardrobes.end() ? *known : wardrobes.emplace_back(Wardrobe{sprite, {}, {}}));
    }
    std::ranges::for_each(wardrobes, Rehearse);
}
