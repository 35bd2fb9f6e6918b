#pragma once

#include "engine/core/QVVector.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace QV
{

/// An ordered set of pointers (raw or shared) that may be changed while it is walked. During a walk a removed entry is
/// skipped from that moment on, and an added one joins when the outermost walk ends.
template <class Pointer>
class ListenerList
{
public:
    using Element = typename std::pointer_traits<Pointer>::element_type;

    /// Counts as a walk while it lives, which joins several walks into one.
    class WalkScope
    {
    public:
        explicit WalkScope(ListenerList& list) : list(list) { ++list.walkDepth; }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

        ~WalkScope()
        {
            if (--list.walkDepth == 0)
                list.ApplyChanges();
        }

    private:
        ListenerList& list;
    };

    /// Ignores null and duplicates.
    void Add(Pointer entry)
    {
        if (entry && !Contains(std::to_address(entry)))
            (walkDepth > 0 ? pending : entries).push_back(std::move(entry));
    }

    /// Also cancels a pending add. Returns whether the element was there.
    bool Remove(const Element* element)
    {
        for (QVVector<Pointer>* list : {&entries, &pending})
        {
            const auto found = Find(*list, element);
            if (found == list->end())
                continue;
            // Released last: the element's destructor may come back to this list.
            [[maybe_unused]] const Pointer removed = std::exchange(*found, nullptr);
            if (walkDepth == 0)
                ApplyChanges();
            return true;
        }
        return false;
    }

    void Clear()
    {
        const QVVector<Pointer> removed = GetAll();
        pending.clear();
        entries.assign(walkDepth > 0 ? entries.size() : 0, nullptr);
    }

    bool IsWalking() const { return walkDepth > 0; }

    /// A pending add counts.
    bool Contains(const Element* element) const
    {
        return Find(entries, element) != entries.end() || Find(pending, element) != pending.end();
    }

    /// A copy of the entries, pending ones last.
    QVVector<Pointer> GetAll() const
    {
        QVVector<Pointer> all = entries;
        all.insert(all.end(), pending.begin(), pending.end());
        std::erase(all, nullptr);
        return all;
    }

    /// Calls `visit(Element&)` in order until it returns true, and tells whether it did.
    template <class Visitor>
    bool ForEachUntil(Visitor&& visit)
    {
        const WalkScope walk(*this);
        // A copy of each entry, so that a shared element survives removing itself.
        return std::ranges::any_of(entries, [&](const Pointer entry) { return entry && visit(*entry); });
    }

    template <class Visitor>
    void ForEach(Visitor&& visit)
    {
        ForEachUntil([&](Element& element) {
            visit(element);
            return false;
        });
    }

private:
    template <class List>
    static auto Find(List& list, const Element* element)
    {
        return std::ranges::find_if(list,
                                    [&](const Pointer& entry) { return entry && std::to_address(entry) == element; });
    }

    void ApplyChanges()
    {
        entries.insert(entries.end(), pending.begin(), pending.end());
        pending.clear();
        std::erase(entries, nullptr);
    }

    QVVector<Pointer> entries;
    QVVector<Pointer> pending;
    int walkDepth = 0;
};

} // namespace QV
