#include "engine/scene/AnimTree.h"

#include "engine/core/Services.h"
#include "engine/scene/Prefetch.h"
#include "engine/scene/modifiers/ModifierDelay.h"
#include "engine/scene/modifiers/ModifierGroup.h"

#include <algorithm>

namespace QV
{

AnimTree::AnimTree() : ModifierRoot("Animation Tree")
{
    SetLuaClass("AnimTree");
}

AnimTree* AnimTree::Get()
{
    return GetServices().animTree;
}

void AnimTree::Update(int ms)
{
    if (!IsPaused())
        TickChildren(ms, ++passNumber);
}

void AnimTree::Prune()
{
    PruneChildren(*this);
    if (IsCancelled())
        Remove();
}

void AnimTree::PruneChildren(Modifier& modifier)
{
    PruneList(modifier, modifier.contents);
    PruneList(modifier, modifier.successors);
}

void AnimTree::PruneList(Modifier& owner, ModifierList& list)
{
    bool anyLeaving = false;
    // By position, because a node that is made obsolete may run a script that changes the list. An entry that this
    // misses goes with the next purge.
    for (std::size_t index = 0; index < list.size(); ++index)
    {
        PrefetchAhead(list, index);
        const ModifierPtr entry = list[index];
        PruneChildren(*entry);
        if (entry->leaving || !(entry->cancelled || entry->GetIsDone()))
            continue;

        entry->leaving = entry->parent == &owner;
        anyLeaving = true;
        if (!entry->cancelled)
            ApplyEndOptions(*entry);
    }
    if (anyLeaving)
        owner.Sweep(list);
}

void AnimTree::ApplyEndOptions(Modifier& modifier)
{
    if (modifier.HasOption(EndGroupWhenDone) && modifier.parent)
        CancelModifier(modifier.parent->GetGroup());
    if (modifier.HasOption(ObsoleteClientWhenDone))
        modifier.ObsoleteClient();
}

ModifierPtr AnimTree::AddGroupToScene(NodeArg scene, const utf8string& name)
{
    const ModifierPtr sceneGroup = scene.Get() ? scene.Get()->GetAnimationGroup() : nullptr;
    return sceneGroup ? sceneGroup->AddGroup(name) : ModifierGroup::Create(name);
}

ModifierPtr AnimTree::AddGroupToCurrentScene(const utf8string& name)
{
    return AddGroupToScene(Get() ? Get()->GetCurrentScene() : nullptr, name);
}

ModifierPtr AnimTree::FindAnimation(const utf8string& name)
{
    return Get() ? Get()->FindChild(name) : nullptr;
}

void AnimTree::PauseAnimation(const utf8string& name, bool paused)
{
    if (const ModifierPtr animation = FindAnimation(name))
        animation->SetPaused(paused);
}

void AnimTree::CancelModifier(const ModifierPtr& modifier)
{
    if (modifier)
        modifier->SetCancelled(true);
}

void AnimTree::CancelAnimation(const utf8string& name)
{
    CancelModifier(FindAnimation(name));
}

void AnimTree::CancelAllAnimations(const utf8string& name)
{
    while (const ModifierPtr animation = FindAnimation(name))
        animation->SetCancelled(true);
}

void AnimTree::CompleteModifier(const ModifierPtr& modifier)
{
    // A copy, because a step that finishes may reset the caller's handle.
    if (const ModifierPtr held = modifier; held && Get())
        CompleteBelow(*held, ++Get()->passNumber);
}

void AnimTree::CompleteAnimation(const utf8string& name)
{
    CompleteModifier(FindAnimation(name));
}

void AnimTree::CompleteAll()
{
    CompleteModifier(SharedFrom(Get()));
}

void AnimTree::CompleteBelow(const Modifier& modifier, int pass)
{
    CompleteList(modifier.contents, pass);
    CompleteList(modifier.successors, pass);
}

void AnimTree::CompleteList(ModifierList list, int pass)
{
    for (const ModifierPtr& entry : list)
    {
        // A step that finishes may make a request of its own, which raises the number further.
        const bool attachedMeanwhile = entry->stamp >= pass;
        if (!entry->IsFinished() && !entry->cancelled && !attachedMeanwhile)
            entry->Finish();
        CompleteBelow(*entry, pass);
    }
}

ModifierPtr AnimTree::BeginAnimation(Modifier& sceneGroup, const utf8string& name)
{
    ModifierPtr group = sceneGroup.AddGroup(name);
    currentTarget = group;
    lastSimultaneous.reset();
    return group;
}

ModifierPtr AnimTree::AddAnimation(NodeArg node, const ModifierPtr& modifier, int durationMs)
{
    modifier->SetClient(node);
    if (const ModifierPtr previous = lastSimultaneous.lock())
        previous->Also(modifier);
    else if (const ModifierPtr target = currentTarget.lock())
        target->Add(modifier);

    if (simultaneous)
    {
        lastSimultaneous = modifier;
        longestDuration = std::max(longestDuration, durationMs);
    }
    return modifier;
}

void AnimTree::BeginSimultaneous()
{
    simultaneous = true;
    lastSimultaneous.reset();
    longestDuration = 0;
}

void AnimTree::EndSimultaneous(NodeArg node)
{
    const ModifierPtr wait = MakeModifier<ModifierDelay>(node, longestDuration);
    wait->SetName("endSimultaneousAnimation");
    if (const ModifierPtr beside = (lastSimultaneous.expired() ? currentTarget : lastSimultaneous).lock())
        beside->Also(wait);

    currentTarget = wait;
    simultaneous = false;
    lastSimultaneous.reset();
}

} // namespace QV
