#pragma once

#include "engine/scene/NodeArg.h"
#include "engine/scene/modifiers/ModifierTarget.h"

#include <memory>
#include <vector>

namespace QV
{

class Modifier;
class ModifierGroup;
using ModifierPtr = std::shared_ptr<Modifier>;
using ModifierList = std::vector<ModifierPtr>;

/// One step of something that happens over time to a node, its client: a fade, a move, a wait, a call. Steps form a
/// tree under the AnimTree. When a step is over its successors start, in the same frame, with the time it left over.
///
///   a->Add(b)         The usual link. b starts when a is over; but when a is a group, b runs inside it, from the
///                     group's start. Returns b, so a->Add(b)->Add(c) plays b, then c.
///   a->AddChained(b)  Add, but returns a: a->AddChained(b)->Add(c) starts b and c together after a.
///   a->Also(b)        b stands beside a and starts with it. a must already be attached. Returns b.
///   a->AtEnd(b)       Always a successor: on a group, b waits for everything inside. Use it only for that, because a
///                     group with nothing inside is dropped, and one that keeps being filled never ends.
///
///   AnimTree::AddGroupToCurrentScene("Vanish")
///       ->Add(ModifierDelay::Create(200))
///       ->Add(ModifierAlpha::CreateTo(sprite, 0, 300))
///       ->Also(ModifierScale::CreateTo(sprite, 0.8f, 300, false, Easing::EaseIn))
///       ->Add(ModifierObsolete::Create(sprite));
///
/// A cancelled step does nothing more, but its successors still run. A step is cancelled when its client dies.
/// Modifiers are always owned by std::shared_ptr, and any tick may attach, cancel or remove any of them.
class Modifier : public BaseObject, public LuaObject, public ToStringable
{
public:
    enum Option : unsigned
    {
        /// Applied when the step is pruned after a normal end.
        ObsoleteClientWhenDone = 1,
        EndGroupWhenDone = 2,
        /// The start value is read from the client when the step starts.
        FromCurrent = 4,
        /// The end value counts from the start value.
        Relative = 8,
        /// With FromCurrent: keep the start value and skip ahead to the client's present value.
        SyncToCurrent = 16,
        ScaleDurationByDistance = 32
    };

    enum Status : unsigned
    {
        Started = 1,
        Finished = 2
    };

    /// What Tick returns while the step goes on. Every negative result means the same.
    static constexpr int Running = -1;
    /// A pass number for ticking a subtree by hand: it skips no step as newly attached.
    static constexpr int NoPass = -1;

    Modifier();
    Modifier(const Modifier&) = delete;
    Modifier& operator=(const Modifier&) = delete;
    ~Modifier() override;

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    /// A modifier's table, a description or an "onTick" function; anything else gives a delay of 0 ms.
    static ModifierPtr FromLuaValue(const LuaVar& value);
    ModifierPtr SharedFromThis() { return SharedFrom(this); }
    using ToStringable::ToString;

    // Building. A child leaves its old place and takes its successors along. One attached during a pass starts with
    // the next. An empty child, or one that would end up below itself, is refused, and this modifier is returned.

    virtual ModifierPtr Add(const ModifierPtr& child);
    ModifierPtr AddChained(const ModifierPtr& child);
    ModifierPtr Also(const ModifierPtr& child);
    ModifierPtr AtEnd(const ModifierPtr& child);
    /// The same links with a new group, which they return.
    ModifierPtr AddGroup(const utf8string& groupName = {});
    ModifierPtr AlsoGroup(const utf8string& groupName = {});
    ModifierPtr AtEndGroup(const utf8string& groupName = {});
    /// Leaves the tree. The successors move into its place.
    void Remove();

    // Structure

    Modifier* GetParent() const { return parent; }
    const ModifierList& GetSuccessors() const { return successors; }
    /// What runs inside a group; empty for every other modifier.
    const ModifierList& GetContents() const { return contents; }
    bool HasChildren() const { return !successors.empty(); }
    bool HasContents() const { return !contents.empty(); }
    /// The nearest group among this modifier and its ancestors.
    std::shared_ptr<ModifierGroup> GetGroup();
    bool IsSelfOrDescendantOf(const Modifier* ancestor) const;
    /// The first group or root of that name that is not cancelled, depth first. Other steps are never found.
    virtual ModifierPtr FindChild(const utf8string& childName);

    // Client

    SmartPtr<GameNode> GetClient() const { return client.Lock(); }
    virtual void SetClient(NodeArg node);
    virtual void ClearClient();
    virtual void ObsoleteClient();
    /// Runs once, before the first tick. The base borrows the nearest enclosing group's client when it has none.
    virtual void EnsureClient();
    virtual SmartPtr<GameNode> FindInheritedClient() const;
    /// Every modifier from here down that acts on the node forgets it and is cancelled.
    void OnNodeRemoved(const GameNode* node);

    // Running

    /// Returns the part of ms that is left over, or a negative value while running. The base calls the script's
    /// "onTick".
    virtual int Tick(int ms);
    /// Ticks what hangs below this modifier; the result reads like Tick's.
    virtual int TickChildren(int ms, int pass);
    /// Ends the step now: timed steps jump to their end value, one-shot steps do their work.
    virtual void Finish();
    /// Whether the successors may run.
    virtual bool IsOver() const { return cancelled || IsFinished(); }
    /// Whether the purge may drop it.
    virtual bool GetIsDone() const { return IsFinished(); }
    /// Runs EnsureClient unless the step has started already.
    void EnsureStarted();

    bool IsCancelled() const { return cancelled; }
    virtual void SetCancelled(bool value) { cancelled = value; }
    /// Cancels the successors, and theirs.
    void CancelSubtree();
    /// A paused modifier holds still with everything below it, and counts as running.
    bool IsPaused() const { return paused; }
    void SetPaused(bool value) { paused = value; }

    bool IsStarted() const { return (status & Started) != 0; }
    bool IsFinished() const { return (status & Finished) != 0; }
    void SetStatus(unsigned bits) { status |= bits; }
    void ClearStatus(unsigned bits) { status &= ~bits; }
    bool HasOption(Option option) const { return (options & option) != 0; }
    void SetOption(Option option, bool on = true) { options = on ? options | option : options & ~option; }

    const utf8string& GetName() const { return name; }
    void SetName(const utf8string& newName) { name = newName; }
    void SetOnTick(const LuaVar& function);

protected:
    /// A node that one of this modifier's ModifierTargets names is being removed; it may be half destroyed, so only its
    /// address may be used. The base cancels the step when the node is its client.
    virtual void ForgetNode(const GameNode* node);

    static int TickList(const ModifierList& list, int ms, int pass);
    static ModifierPtr FindInList(const ModifierList& list, const utf8string& childName);
    /// Empty for an index outside the list.
    static ModifierPtr EntryAt(const ModifierList& list, int index);
    ModifierPtr AddContent(const ModifierPtr& child);
    void ClearContents();

private:
    friend class AnimTree;

    int RunPass(int ms, int pass);
    bool MayAdopt(const ModifierPtr& child) const;
    ModifierPtr Append(ModifierList& list, ModifierPtr child);
    void Adopt(Modifier& child, bool asContent);
    void LeaveParent();
    /// The parent's list that this modifier stands in.
    ModifierList& GetOwningList() const;
    ModifierList::iterator FindOwnPlace() const;
    static void Release(ModifierList& list);
    /// Drops the entries marked as leaving, in one sweep however many they are. Their successors take their places.
    void Sweep(ModifierList& list);

    unsigned options = 0;
    unsigned status = 0;
    /// The pass during which it was attached.
    int stamp = 0;
    bool cancelled = false;
    bool paused = false;
    bool leaving = false;
    bool inContents = false;
    /// Cleared once a lookup found no "onTick".
    bool onTickEnabled = true;
    int animationID = -1;
    /// Owns this modifier, and clears this link when it lets go.
    Modifier* parent = nullptr;
    ModifierList successors;
    ModifierList contents;
    ModifierTarget client{*this};
    utf8string name;
};

/// Makes a modifier of any class and gives it its client: the body of most builders.
template <class T, class... Arguments>
std::shared_ptr<T> MakeModifier(NodeArg client, Arguments&&... arguments)
{
    auto modifier = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    modifier->SetClient(client);
    return modifier;
}

} // namespace QV
