#include "source/cm/tasks/Target.h"

#include "source/cm/level/Level.h"
#include "source/cm/world/Object.h"
#include "source/cm/world/QueuePosition.h"
#include "source/cm/world/grid/Grid.h"

#include <cmath>

Target::Target(SpriteExt* sprite, bool isObject) : kind(isObject ? Kind::Object : Kind::Node), sprite(sprite) {}

Target::Target(QueuePosition* position) : kind(Kind::QueuePosition), queuePosition(QV::SharedFrom(position)) {}

Target::Target(const QV::LuaVar& value)
{
    if (value.IsString())
    {
        const Level* level = GetCurrentLevel();
        *this = FromSprite(level ? level->GetSpriteExt(value.ToString()) : nullptr);
    }
    // The table of an object that has died must not pass for the point (0, 0).
    else if (value.IsLightUserData() || value.RawGet("__cpp"))
        *this = FromNativeObject(value);
    else if (value.IsTable())
        *this = Target(QV::ToPoint(value));
}

Target Target::FromSprite(SpriteExt* sprite)
{
    return sprite ? Target(sprite, dynamic_cast<Object*>(sprite) != nullptr) : Target();
}

Target Target::FromNativeObject(const QV::LuaVar& value)
{
    if (auto* position = value.ToObject<QueuePosition>())
        return Target(position);
    if (const auto* node = value.ToObject<GridNode>())
    {
        Target target;
        target.kind = Kind::GridNode;
        target.cell = {node->GetCol(), node->GetRow()};
        return target;
    }
    return FromSprite(value.ToObject<SpriteExt>());
}

bool Target::IsValid() const
{
    return kind == Kind::Point || kind == Kind::GridNode || !sprite.IsExpired() || !queuePosition.expired();
}

Object* Target::GetObject() const
{
    return kind == Kind::Object ? dynamic_cast<Object*>(sprite.Get()) : nullptr;
}

QV::PointF Target::GetPosition() const
{
    if (const Object* object = GetObject())
        return object->GetWorkTarget().GetPosition();
    if (const SpriteExt* node = GetSprite())
        return node->GetLogicalPosition();
    if (const QueuePosition* position = GetQueuePosition())
        return position->GetTarget().GetPosition();
    if (const Grid* grid = GetCurrentLevelGrid(); grid && kind == Kind::GridNode)
        return grid->GetCellCenter(cell.x, cell.y);
    return point;
}

QV::PointF Target::GetRoundedPosition() const
{
    const QV::PointF position = GetPosition();
    return {std::nearbyint(position.x), std::nearbyint(position.y)};
}

GridNode* Target::GetGridNode() const
{
    Grid* grid = GetCurrentLevelGrid();
    if (!grid || !IsValid())
        return nullptr;
    if (const QueuePosition* position = GetQueuePosition())
        return position->GetTarget().GetGridNode();
    return kind == Kind::GridNode ? grid->GetNode(cell.x, cell.y) : grid->GetNodeAt(GetPosition());
}

void Target::ToLua(QV::LuaVar& out) const
{
    if (kind == Kind::Point)
        QV::ToLua(point, out);
    else if (const SpriteExt* node = GetSprite())
        out = node->GetLuaTable();
    else if (const QueuePosition* position = GetQueuePosition())
        position->GetTarget().ToLua(out);
    else if (const GridNode* gridNode = GetGridNode())
        out = gridNode->PushToLua(out.GetState());
    else
        out.SetNil();
}
