#include "engine/scene/Modifier.h"

#include "engine/core/Log.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/Prefetch.h"
#include "engine/scene/modifiers/ModifierGroup.h"

#include <algorithm>

namespace QV
{

Modifier::Modifier()
{
    SetLuaClass("Modifier");
}

Modifier::~Modifier()
{
    Release(contents);
    Release(successors);
}

void Modifier::Release(ModifierList& list)
{
    // The destructors run last: one may destroy a node, which looks at the modifiers that are still in the tree.
    const ModifierList released = std::exchange(list, {});
    for (const ModifierPtr& modifier : released)
        modifier->parent = nullptr;
}

void Modifier::ClearContents()
{
    Release(contents);
}

ModifierPtr Modifier::Add(const ModifierPtr& child)
{
    return AtEnd(child);
}

ModifierPtr Modifier::AddChained(const ModifierPtr& child)
{
    Add(child);
    return SharedFromThis();
}

ModifierPtr Modifier::AtEnd(const ModifierPtr& child)
{
    return Append(successors, child);
}

ModifierPtr Modifier::AddContent(const ModifierPtr& child)
{
    return Append(contents, child);
}

ModifierPtr Modifier::Append(ModifierList& list, ModifierPtr child)
{
    if (!MayAdopt(child))
        return SharedFromThis();

    child->LeaveParent();
    Adopt(*child, &list == &contents);
    list.push_back(child);
    return child;
}

ModifierPtr Modifier::Also(const ModifierPtr& child)
{
    if (!MayAdopt(child))
        return SharedFromThis();

    // The reference may point into the list that the child is about to leave.
    ModifierPtr sibling = child;
    sibling->LeaveParent();
    if (parent)
    {
        parent->Adopt(*sibling, inContents);
        GetOwningList().insert(FindOwnPlace() + 1, sibling);
    }
    return sibling;
}

ModifierPtr Modifier::AddGroup(const utf8string& groupName)
{
    return Add(ModifierGroup::Create(groupName));
}

ModifierPtr Modifier::AlsoGroup(const utf8string& groupName)
{
    return Also(ModifierGroup::Create(groupName));
}

ModifierPtr Modifier::AtEndGroup(const utf8string& groupName)
{
    return AtEnd(ModifierGroup::Create(groupName));
}

bool Modifier::MayAdopt(const ModifierPtr& child) const
{
    if (!child)
        return false;
    if (!IsSelfOrDescendantOf(child.get()))
        return true;

    QV_LOG_WARNING("Can't attach the modifier '%s' to itself or to one that follows it.", child->name.c_str());
    return false;
}

void Modifier::Adopt(Modifier& child, bool asContent)
{
    const AnimTree* tree = AnimTree::Get();
    child.parent = this;
    child.inContents = asContent;
    child.leaving = false;
    child.stamp = tree ? tree->GetPassNumber() : 0;
}

ModifierList& Modifier::GetOwningList() const
{
    return inContents ? parent->contents : parent->successors;
}

ModifierList::iterator Modifier::FindOwnPlace() const
{
    // From the back, where building happens.
    ModifierList& list = GetOwningList();
    const auto place =
        std::find_if(list.rbegin(), list.rend(), [this](const ModifierPtr& entry) { return entry.get() == this; });
    return place.base() - 1;
}

void Modifier::LeaveParent()
{
    if (!parent)
        return;
    GetOwningList().erase(FindOwnPlace());
    parent = nullptr;
}

void Modifier::Remove()
{
    const ModifierPtr self = SharedFromThis();
    if (!parent)
    {
        Release(successors);
        return;
    }
    leaving = true;
    parent->Sweep(GetOwningList());
}

void Modifier::Sweep(ModifierList& list)
{
    // Holds the leaving entries, so that none is destroyed before the list is whole again.
    ModifierList former = std::exchange(list, {});
    list.reserve(former.size());
    for (ModifierPtr& entry : former)
    {
        if (!entry->leaving)
        {
            list.push_back(std::move(entry));
            continue;
        }
        for (ModifierPtr& successor : std::exchange(entry->successors, {}))
        {
            successor->parent = this;
            successor->inContents = entry->inContents;
            list.push_back(std::move(successor));
        }
        entry->parent = nullptr;
        entry->leaving = false;
    }
}

std::shared_ptr<ModifierGroup> Modifier::GetGroup()
{
    for (Modifier* modifier = this; modifier; modifier = modifier->parent)
    {
        if (auto* group = dynamic_cast<ModifierGroup*>(modifier))
            return SharedFrom(group);
    }
    return nullptr;
}

bool Modifier::IsSelfOrDescendantOf(const Modifier* ancestor) const
{
    const Modifier* modifier = this;
    while (modifier && modifier != ancestor)
        modifier = modifier->parent;
    return modifier != nullptr;
}

ModifierPtr Modifier::FindChild(const utf8string& childName)
{
    return FindInList(successors, childName);
}

ModifierPtr Modifier::FindInList(const ModifierList& list, const utf8string& childName)
{
    for (const ModifierPtr& modifier : list)
    {
        if (ModifierPtr found = modifier->FindChild(childName))
            return found;
    }
    return nullptr;
}

ModifierPtr Modifier::EntryAt(const ModifierList& list, int index)
{
    return index >= 0 && index < std::ssize(list) ? list[index] : nullptr;
}

void Modifier::SetClient(NodeArg node)
{
    client.Set(node.Get());
}

void Modifier::ClearClient()
{
    client.Set(nullptr);
}

void Modifier::ObsoleteClient()
{
    if (const SmartPtr<GameNode> node = GetClient())
        node->SetObsolete(true);
}

void Modifier::EnsureClient()
{
    if (GetClient())
        return;
    if (const SmartPtr<GameNode> inherited = FindInheritedClient())
        SetClient(inherited);
}

SmartPtr<GameNode> Modifier::FindInheritedClient() const
{
    return parent ? parent->FindInheritedClient() : nullptr;
}

void Modifier::OnNodeRemoved(const GameNode* node)
{
    if (!node)
        return;
    for (const ModifierPtr& modifier : ModifierTarget::GetModifiersOf(*node))
    {
        if (modifier->IsSelfOrDescendantOf(this))
            modifier->ForgetNode(node);
    }
}

void Modifier::ForgetNode(const GameNode* node)
{
    if (!client.Is(node))
        return;
    ClearClient();
    SetCancelled(true);
}

void Modifier::CancelSubtree()
{
    for (const ModifierPtr& successor : ModifierList(successors))
    {
        successor->SetCancelled(true);
        successor->CancelSubtree();
    }
}

void Modifier::EnsureStarted()
{
    if (IsStarted())
        return;
    EnsureClient();
    SetStatus(Started);
}

void Modifier::Finish()
{
    SetStatus(Finished);
}

int Modifier::TickChildren(int ms, int pass)
{
    return TickList(successors, ms, pass);
}

int Modifier::TickList(const ModifierList& list, int ms, int pass)
{
    // A tick may change the list.
    ModifierList entries(list.size());
    for (std::size_t index = 0; index < list.size(); ++index)
    {
        PrefetchAhead(list, index);
        entries[index] = list[index];
    }

    int leftOver = ms;
    for (std::size_t index = 0; index < entries.size(); ++index)
    {
        PrefetchAhead(entries, index);
        // Letting go of each at once saves visiting them all again.
        leftOver = std::min(leftOver, std::exchange(entries[index], nullptr)->RunPass(ms, pass));
    }
    return leftOver;
}

int Modifier::RunPass(int ms, int pass)
{
    if (stamp == pass || paused)
        return Running;

    int leftOver = ms;
    if (!cancelled && !IsFinished())
    {
        EnsureStarted();
        leftOver = std::min(ms, Tick(ms));
    }
    return leftOver >= 0 && IsOver() ? TickChildren(leftOver, pass) : Running;
}

} // namespace QV
