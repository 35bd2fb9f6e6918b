#include "engine/scene/GameNode.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefetch.h"

#include <string>

namespace QV
{

namespace
{

template <class Predicate>
GameNode* FindBelow(const GameNode& root, bool deep, const Predicate& matches)
{
    for (GameNode* child = root.GetFirstChild(); child; child = child->GetSibling())
    {
        if (child->IsObsolete())
            continue;
        if (matches(*child))
            return child;
        if (GameNode* found = deep ? FindBelow(*child, deep, matches) : nullptr)
            return found;
    }
    return nullptr;
}

// Visits the children in order, while the visitor may do anything to the tree. It goes on from the visited child's
// next sibling or, when the child has left the list, from the one that followed it before. Returning false stops it.
template <class Visitor>
void WalkChildren(const GameNode& parent, const Visitor& visit)
{
    const auto isChild = [&parent](const SmartPtr<GameNode>& node) { return node->GetParent() == &parent; };

    SmartPtr<GameNode> child = parent.GetFirstChild();
    while (child)
    {
        const SmartPtr<GameNode> formerPrevious = child->GetPreviousSibling();
        const SmartPtr<GameNode> formerNext = child->GetSibling();
        if (!visit(*child))
            return;

        if (isChild(child))
            child = child->GetSibling();
        else if (!formerNext || isChild(formerNext))
            child = formerNext;
        else if (formerPrevious && isChild(formerPrevious))
            child = formerPrevious->GetSibling();
        else
            child = parent.GetFirstChild();
    }
}

} // namespace

std::vector<SmartPtr<GameNode>> GameNode::GetChildren() const
{
    std::vector<SmartPtr<GameNode>> children;
    for (GameNode* child = firstChild; child; child = child->nextSibling)
        children.emplace_back(child);
    return children;
}

GameNode* GameNode::AddChild(GameNode* child)
{
    AppendChild(this, child);
    return child;
}

GameNode* GameNode::AddChildShared(const SmartPtr<GameNode>& child)
{
    return AddChild(child.Get());
}

void GameNode::ReleaseChildren()
{
    while (GameNode* child = lastChild)
    {
        child->Unlink();
        child->Release();
    }
}

void GameNode::RemoveObsoleteNodes()
{
    WalkChildren(*this, [](GameNode& child) {
        Prefetch(child.laterSibling);
        child.RemoveObsoleteNodes();
        return true;
    });
    if (!obsolete)
        return;

    const bool wasLinked = parent != nullptr;
    if (wasLinked)
        Unlink();
    SetObsolete(false);
    if (wasLinked)
        Release();
}

bool GameNode::MayLink(const GameNode* newParent, const GameNode* node)
{
    if (!newParent || !node)
        return false;
    if (!newParent->IsSelfOrDescendantOf(node))
        return true;

    QV_LOG_WARNING("Can't move the node '%s' below itself.", node->GetPath().c_str());
    return false;
}

void GameNode::LinkChild(GameNode& node, GameNode* previous)
{
    if (previous == &node)
        previous = node.previousSibling;
    if (node.parent)
        node.Unlink();
    else
        node.Retain();

    GameNode*& forwardLink = previous ? previous->nextSibling : firstChild;
    node.parent = this;
    node.previousSibling = previous;
    node.nextSibling = forwardLink;
    (forwardLink ? forwardLink->previousSibling : lastChild) = &node;
    forwardLink = &node;
    node.SetObsolete(false);
}

void GameNode::Unlink()
{
    (previousSibling ? previousSibling->nextSibling : parent->firstChild) = nextSibling;
    (nextSibling ? nextSibling->previousSibling : parent->lastChild) = previousSibling;
    parent = nullptr;
    previousSibling = nullptr;
    nextSibling = nullptr;
}

void GameNode::AppendChild(GameNode* newParent, GameNode* node)
{
    if (MayLink(newParent, node))
        newParent->LinkChild(*node, newParent->lastChild);
}

void GameNode::PrependChild(GameNode* newParent, GameNode* node)
{
    if (MayLink(newParent, node))
        newParent->LinkChild(*node, nullptr);
}

void GameNode::MoveInFrontOf(GameNode* anchor, GameNode* node)
{
    if (anchor && anchor != node && anchor->nextSibling != node && MayLink(anchor->parent, node))
        anchor->parent->LinkChild(*node, anchor);
}

void GameNode::MoveBehind(GameNode* anchor, GameNode* node)
{
    if (anchor && anchor != node && anchor->previousSibling != node && MayLink(anchor->parent, node))
        anchor->parent->LinkChild(*node, anchor->previousSibling);
}

GameNode* GameNode::FindChild(const utf8string& childName, bool deep) const
{
    return FindBelow(*this, deep, [&childName](const GameNode& node) { return node.name == childName; });
}

GameNode* GameNode::FindChildByTag(int childTag, bool deep) const
{
    return FindBelow(*this, deep, [childTag](const GameNode& node) { return node.GetTag() == childTag; });
}

GameNode* GameNode::RemoveChildNamed(const utf8string& childName)
{
    GameNode* child = FindChild(childName);
    if (child)
        child->SetObsolete(true);
    return child;
}

GameNode* GameNode::Traverse(const std::function<eTraverseResult(GameNode*)>& visit)
{
    // A node that is still being constructed has no holder, and must not get its first one here.
    const SmartPtr<GameNode> self = IsUnreferenced() ? nullptr : this;
    const WeakPtr<GameNode> stoppedAt = TraverseHeld(visit);
    if (stoppedAt == this)
        return GetRefCount() == 1 ? nullptr : this;
    return stoppedAt.Get();
}

WeakPtr<GameNode> GameNode::TraverseHeld(const std::function<eTraverseResult(GameNode*)>& visit)
{
    const eTraverseResult result = visit(this);
    if (result == eTraverseResult::Stop)
        return this;

    WeakPtr<GameNode> stoppedAt;
    if (result != eTraverseResult::SkipChildren)
    {
        WalkChildren(*this, [&](GameNode& child) {
            stoppedAt = child.TraverseHeld(visit);
            return stoppedAt == static_cast<GameNode*>(nullptr);
        });
    }
    return stoppedAt;
}

GameNode* GameNode::GetNextInTree(const GameNode* root) const
{
    if (firstChild)
        return firstChild;
    for (const GameNode* node = this; node && node != root; node = node->parent)
    {
        if (node->nextSibling)
            return node->nextSibling;
    }
    return nullptr;
}

bool GameNode::IsSelfOrDescendantOf(const GameNode* ancestor) const
{
    const GameNode* node = this;
    while (node && node != ancestor)
        node = node->parent;
    return node != nullptr;
}

const GameNode* GameNode::FindCommonAncestor(const GameNode* a, const GameNode* b)
{
    if (!b)
        return nullptr;
    while (a && !b->IsSelfOrDescendantOf(a))
        a = a->parent;
    return a;
}

utf8string GameNode::GetIndexInParent() const
{
    if (!parent)
        return "!!";

    int index = 0;
    for (const GameNode* node = previousSibling; node; node = node->previousSibling)
        ++index;
    return std::to_string(index);
}

utf8string GameNode::GetPath() const
{
    utf8string own = sourceName.empty() ? name : sourceName;
    if (own.empty())
        own = parent ? GetIndexInParent() : "__root";

    const bool namesItsSource = own.Contains(".lua") || own.StartsWith("@");
    return namesItsSource || !parent ? own : parent->GetPath() + "|" + own;
}

void GameNode::ResetInputStateOfChildren()
{
    Traverse([this](GameNode* node) {
        if (node != this)
            node->ResetInputState();
        return eTraverseResult::Continue;
    });
}

void GameNode::AnnounceToEarlierSibling() const
{
    constexpr int Distance = 6;

    GameNode* earlier = previousSibling;
    for (int step = 1; earlier && step < Distance; ++step)
        earlier = earlier->previousSibling;
    if (earlier)
        earlier->laterSibling = this;
}

void GameNode::TickTree(int ms)
{
    static std::uint64_t walkCount = 0;

    const SmartPtr<GameNode> self(this);
    CallOnTick(ms);

    const std::uint64_t walk = ++walkCount;
    WalkChildren(*this, [walk, ms](GameNode& child) {
        Prefetch(child.laterSibling);
        child.AnnounceToEarlierSibling();
        if (!child.suspended && !child.obsolete && child.tickedInWalk != walk)
        {
            child.tickedInWalk = walk;
            child.TickTree(ms);
        }
        return true;
    });
}

} // namespace QV
