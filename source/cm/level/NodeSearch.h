#pragma once

#include "engine/scene/GameNode.h"

#include <vector>

// Searches among a node's children, or with `recursive` in its whole subtree. They go depth first, a node before its
// children, and skip an obsolete node with its subtree. A null root has no children. A test must not change the tree.

/// The first T that passes the test.
template <class T, class Test>
T* FindDescendant(const QV::GameNode* root, const Test& test, bool recursive)
{
    for (QV::GameNode* child = root ? root->GetFirstChild() : nullptr; child; child = child->GetSibling())
    {
        if (child->IsObsolete())
            continue;
        if (T* candidate = dynamic_cast<T*>(child); candidate && test(*candidate))
            return candidate;
        if (T* nested = recursive ? FindDescendant<T>(child, test, true) : nullptr)
            return nested;
    }
    return nullptr;
}

/// The first T of that name. Unlike GameNode::FindChild it looks past a namesake of another class.
template <class T>
T* FindNamedDescendant(const QV::GameNode* root, const QV::utf8string& name, bool recursive)
{
    // T may be an interface that a node mixes in.
    const auto hasName = [&name](const T& node) { return dynamic_cast<const QV::GameNode&>(node).GetName() == name; };
    return FindDescendant<T>(root, hasName, recursive);
}

/// Every T. The list holds its nodes, so scripts may run while it is walked.
template <class T>
std::vector<QV::SmartPtr<T>> CollectDescendants(const QV::GameNode* root, bool recursive)
{
    std::vector<QV::SmartPtr<T>> found;
    const auto collect = [&found](T& node) {
        found.emplace_back(&node);
        return false;
    };
    FindDescendant<T>(root, collect, recursive);
    return found;
}
