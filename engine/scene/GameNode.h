#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/RefCount.h"
#include "engine/core/SmartPtr.h"
#include "engine/core/WeakPtr.h"
#include "engine/core/geometry/Point.h"
#include "engine/core/geometry/Rectangle.h"
#include "engine/core/text/ToStringable.h"
#include "engine/core/text/utf8string.h"
#include "engine/scene/Bounds.h"
#include "engine/script/LuaObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace QV
{

class AnimationStep;
class AnimTree;
class Easing;
class Fans_t;
class Graphics;
class GraphicsSettings;
class LuaState;
class LuaTableRef;
class Modifier;
class ModifierTarget;

enum class eTraverseResult
{
    Continue = 0,
    Stop = 1,
    SkipChildren = 2
};

/// A node of the scene tree: everything that is ticked or drawn is one.
///
/// Children are drawn and ticked in list order, so the last child is in front. A parent holds one reference on each
/// child. A node is removed by marking it obsolete: it stays linked, but is skipped, until the frame's purge.
/// The count starts at 0, so a constructor or destructor must never make a SmartPtr to `this`.
class GameNode : public BaseObject, public ToStringable, public RefCount, public LuaObject
{
public:
    explicit GameNode(const utf8string& name = {});
    /// Copies location, tag, name, visibility and suspension; neither the children nor the Lua table.
    GameNode(const GameNode& other);
    GameNode& operator=(const GameNode&) = delete;
    ~GameNode() override;

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    virtual void Serialize(LuaVar& out) const;
    /// Back to the defaults; the children and the source name stay.
    virtual void Reset();
    utf8string ToString() const override;

    // Identity and flags

    const utf8string& GetName() const { return name; }
    void SetName(const utf8string& newName) { name = newName; }
    /// The data path that the node was made from, such as "@dialogs.menu".
    const utf8string& GetSourceName() const { return sourceName; }
    void SetSourceName(const utf8string& path) { sourceName = path; }
    /// Names the node in diagnostics, such as "@dialogs.menu|buttons|2".
    utf8string GetPath() const;
    utf8string GetIndexInParent() const;

    virtual int GetTag() const { return tag; }
    virtual void SetTag(int value) { tag = value; }
    bool IsObsolete() const { return obsolete; }
    virtual void SetObsolete(bool value) { obsolete = value; }
    bool IsSuspended() const { return suspended; }
    void SetSuspended(bool value) { suspended = value; }
    bool IsVisible() const { return visible; }
    virtual void SetVisible(bool value) { visible = value; }

    // Child lists

    GameNode* GetParent() const { return parent; }
    GameNode* GetFirstChild() const { return firstChild; }
    GameNode* GetLastChild() const { return lastChild; }
    GameNode* GetSibling() const { return nextSibling; }
    GameNode* GetPreviousSibling() const { return previousSibling; }
    /// A copy of the list, obsolete children included: safe to walk while the tree changes.
    std::vector<SmartPtr<GameNode>> GetChildren() const;

    /// Appends the child and returns it; null is ignored.
    virtual GameNode* AddChild(GameNode* child);
    virtual GameNode* AddChildShared(const SmartPtr<GameNode>& child);
    /// Releases the children at once, the last one first.
    void ReleaseChildren();
    /// The frame's purge: unlinks and releases every obsolete node of this subtree, children first.
    void RemoveObsoleteNodes();

    /// In each of these `node` is the one that moves: it leaves its old list and loses its obsolete mark. A move that
    /// would put a node under itself, or beside itself or a parentless anchor, is refused and changes nothing.
    static void AppendChild(GameNode* newParent, GameNode* node);
    static void PrependChild(GameNode* newParent, GameNode* node);
    static void MoveInFrontOf(GameNode* anchor, GameNode* node);
    static void MoveBehind(GameNode* anchor, GameNode* node);
    /// Keeps the screen position by subtracting screen offsets: right only while neither parent scales or rotates.
    static void BecomeChildOf(GameNode* newParent, GameNode* node, bool asFirst = false);
    /// Keeps the screen position under any transforms.
    static void ReparentKeepingLocation(GameNode* newParent, GameNode* node, bool asFirst = false);
    /// Keeps the position, scale and rotation on screen.
    static void ReparentKeepingAppearance(GameNode* newParent, GameNode* node, bool asFirst, bool ignoreZeroScale);

    // Searches and walks

    /// The first match in pre-order. Obsolete nodes are skipped with their subtrees.
    GameNode* FindChild(const utf8string& childName, bool deep = true) const;
    /// The same node, or null when it is not a T.
    template <class T>
    T* FindChild(const utf8string& childName, bool deep = true) const
    {
        return dynamic_cast<T*>(FindChild(childName, deep));
    }
    GameNode* FindChildByTag(int childTag, bool deep = true) const;
    /// Marks the first descendant of that name obsolete and returns it.
    GameNode* RemoveChildNamed(const utf8string& childName);
    /// Pre-order walk from this node, whatever the flags say; returns the node that stopped it.
    /// The visitor may change the tree; when it has released the node that it stops at, the result is null.
    GameNode* Traverse(const std::function<eTraverseResult(GameNode*)>& visit);
    /// The pre-order successor below `root`; a null root is the whole tree.
    GameNode* GetNextInTree(const GameNode* root) const;
    bool IsSelfOrDescendantOf(const GameNode* ancestor) const;
    static const GameNode* FindCommonAncestor(const GameNode* a, const GameNode* b);

    // Place and size, in the parent's frame

    virtual float GetX() const { return x; }
    virtual void SetX(float value) { x = value; }
    virtual float GetY() const { return y; }
    virtual void SetY(float value) { y = value; }
    virtual PointF GetLocation() const { return {GetX(), GetY()}; }
    virtual void SetLocation(float newX, float newY);
    virtual PointF GetTopLeft() const { return GetLocation(); }
    virtual PointF GetBottomRight() const { return GetLocation(); }
    virtual PointF GetCenter() const { return GetLocation(); }
    virtual PointF GetLocalOrigin() const { return {0, 0}; }
    virtual RectF GetRect() const { return {GetX(), GetY(), 0, 0}; }
    virtual float GetWidth() const { return 0; }
    virtual float GetHeight() const { return 0; }
    /// A plain node has no size to set. They are here for the modifiers that animate a size.
    virtual void SetWidth(float /*width*/) {}
    virtual void SetHeight(float /*height*/) {}

    // Transforms. Those that return false found the identity and left the matrix alone.

    /// From this node's frame to its parent's, and back. The matrix comes in as the identity.
    virtual bool GetTransform(Matrix3x3& matrix) const;
    virtual bool GetInverseTransform(Matrix3x3& matrix) const;
    /// The ancestor's own transform is left out; a null ancestor is the screen.
    bool GetTransformToAncestor(Matrix3x3& matrix, const GameNode* ancestor, bool includeSelf) const;
    bool GetInverseTransformFromAncestor(Matrix3x3& matrix, const GameNode* ancestor, bool includeSelf) const;
    bool GetInverseGlobalTransform(Matrix3x3& matrix) const;
    /// From this node's frame (its parent's without includeSelf) into the other node's.
    bool GetTransformTo(Matrix3x3& matrix, const GameNode* other, bool includeSelf) const;

    /// The "Node" forms use the frame that the children hang in; a sprite's ToGlobal and ToLocal use its box.
    PointF ToNodeGlobal(float localX, float localY, bool includeSelf = true) const;
    PointF ToNodeLocal(float screenX, float screenY) const;
    virtual PointF ToGlobal(float localX, float localY, bool includeSelf = true) const;
    virtual PointF ToLocal(float screenX, float screenY) const;
    virtual bool IsInside(float /*screenX*/, float /*screenY*/) const { return false; }

    PointF GetScreenLocation() const { return ToNodeGlobal(0, 0); }
    float GetScreenX() const { return GetScreenLocation().x; }
    float GetScreenY() const { return GetScreenLocation().y; }
    /// The parent's place on screen; 0 without a parent.
    float GetParentX() const { return parent ? parent->GetScreenX() : 0; }
    float GetParentY() const { return parent ? parent->GetScreenY() : 0; }
    virtual PointF GetScreenTopLeft() const { return ToGlobal(0, 0); }
    virtual PointF GetScreenCenter() const { return ToGlobal(GetWidth() / 2, GetHeight() / 2); }
    virtual PointF GetScreenBottomRight() const { return ToGlobal(GetWidth(), GetHeight()); }

    /// Bounds of the node's own drawing; the matrix maps the parent's frame to the one that is wanted.
    virtual Bounds GetBoundingRect(const Matrix3x3& /*matrix*/) const { return {}; }
    Bounds GetSubtreeBounds(bool withChildren, bool withSelf, const Matrix3x3& matrix) const;
    /// With this node as the ancestor and without itself: the children's bounds in the parent's frame.
    Bounds GetBoundsInAncestor(bool withChildren, bool withSelf, const GameNode* ancestor) const;

    // Drawing

    /// The node's drawing state; null when it has none.
    virtual GraphicsSettings* GetGraphicsSettings();
    /// In the parent's frame; empty when the node does not clip.
    virtual std::shared_ptr<Fans_t> GetClipShape() const { return nullptr; }
    /// Called before, and after, the children are drawn.
    virtual void Render(Graphics& /*graphics*/) {}
    virtual void RenderPost(Graphics& /*graphics*/) {}

    // Input and commands

    virtual bool HasTooltip() const { return false; }
    virtual bool IsInputListener() const { return false; }
    virtual void ResetInputState() {}
    void ResetInputStateOfChildren();
    /// The slot that holds the click handler; a plain node's reads as nil.
    virtual LuaTableRef GetOnClick();
    /// True when the command was handled.
    virtual bool HandleCommand(const utf8string& /*command*/, BaseObject* /*sender*/) { return false; }

    // Time

    virtual void Tick(int /*ms*/) {}
    /// Calls the script's "onTick" when there is one, else Tick.
    void CallOnTick(int ms);
    void SetOnTick(const LuaVar& function);
    /// Ticks this node whatever its flags say, then once each the children that are neither suspended nor obsolete.
    /// A tick may remove, move or release any node.
    void TickTree(int ms);

    // Animation

    /// Adds the modifiers of one animation description to the tree's current sequence. Returns the one added last,
    /// which is what the next step waits for; empty when the description has no key that this node knows.
    std::shared_ptr<Modifier> CreateAnimation(AnimTree& builder, const LuaVar& description, int durationMs);
    static Easing ReadEasingStyle(const LuaVar& description);
    /// Cancels the modifiers of the application's animation tree that act on this node.
    void RemoveAllModifiers();
    /// The modifier under which a scene's animations run; empty for every other node.
    virtual std::shared_ptr<Modifier> GetAnimationGroup() const { return nullptr; }

protected:
    /// Reads the keys of an animation description. An override calls its base first: key order decides sequencing.
    virtual void ReadAnimationKeys(AnimationStep& step);

private:
    friend class ModifierTarget;

    static bool MayLink(const GameNode* newParent, const GameNode* node);
    /// Makes `node` the child in front of `previous`, or the first child when that is null.
    void LinkChild(GameNode& node, GameNode* previous);
    /// Leaves the parent's list. The list's reference becomes the caller's.
    void Unlink();
    void AnnounceToEarlierSibling() const;
    void CreateChildren(const LuaVar& descriptions);
    WeakPtr<GameNode> TraverseHeld(const std::function<eTraverseResult(GameNode*)>& visit);

    /// The links to the parent and the siblings own nothing; membership of a list stands for one reference.
    GameNode* parent = nullptr;
    GameNode* previousSibling = nullptr;
    GameNode* nextSibling = nullptr;
    /// What a walk of the list prefetches here. It dates from the last tick and may dangle: never follow it.
    const GameNode* laterSibling = nullptr;
    GameNode* firstChild = nullptr;
    GameNode* lastChild = nullptr;
    /// The walk of a child list that ticked this node last, so that one moved during the walk is not ticked twice.
    std::uint64_t tickedInWalk = 0;
    float x = 0;
    float y = 0;
    int tag = 0;
    bool obsolete = false;
    bool suspended = false;
    bool visible = true;
    /// Cleared once a lookup found no "onTick", so that most nodes never touch Lua in a frame.
    bool hasOnTick = true;
    /// Head of the list of modifiers' references to this node.
    ModifierTarget* firstTarget = nullptr;
    utf8string name;
    utf8string sourceName;
};

} // namespace QV
