#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/core/geometry/Point.h"

#include <memory>

namespace QV
{
class LuaVar;
}

class GridNode;
class Object;
class QueuePosition;
class SpriteExt;

/// Where somebody should go or stand: a node, an object's work position, a place in a queue, a grid cell or a point.
///
/// A small value that keeps nothing alive. Once the thing that it names is gone it is invalid, and lies at (0, 0) like
/// the empty target.
class Target
{
public:
    enum class Kind
    {
        Empty,
        Node,
        Object,
        QueuePosition,
        GridNode,
        Point,
    };

    Target() = default;
    explicit Target(const QV::PointF& point) : kind(Kind::Point), point(point) {}
    /// The sprite's own position, or with isObject the work position of the Object that it is.
    Target(SpriteExt* sprite, bool isObject);
    /// The position must be owned by a std::shared_ptr.
    explicit Target(QueuePosition* position);
    /// An object, a sprite, a queue position, a grid node, the name of a sprite of the level, or a point table.
    /// Anything else gives the empty target.
    explicit Target(const QV::LuaVar& value);

    Kind GetKind() const { return kind; }
    bool IsValid() const;
    /// True when it named something that no longer exists.
    bool IsLost() const { return kind != Kind::Empty && !IsValid(); }

    QV::PointF GetPosition() const;
    /// In whole numbers, halves to even: where a walk ends.
    QV::PointF GetRoundedPosition() const;
    /// The cell of the current level's grid; null without a grid and for an invalid target.
    GridNode* GetGridNode() const;

    /// Each is null, or (0, 0), for the other kinds. An object counts as a sprite too.
    SpriteExt* GetSprite() const { return sprite.Get(); }
    Object* GetObject() const;
    QueuePosition* GetQueuePosition() const { return queuePosition.lock().get(); }
    const QV::PointF& GetPoint() const { return point; }

    /// The script's form: a queue position shows as its own target, and an invalid target as nil.
    void ToLua(QV::LuaVar& out) const;

private:
    static Target FromNativeObject(const QV::LuaVar& value);
    static Target FromSprite(SpriteExt* sprite);

    Kind kind = Kind::Empty;
    QV::PointF point;
    QV::PointI cell;
    QV::WeakPtr<SpriteExt> sprite;
    std::weak_ptr<QueuePosition> queuePosition;
};
