#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/sprite/SpriteExt.h"

using namespace QV;

namespace
{

float WorldFloorOf(const GameNode& node)
{
    const auto* sprite = dynamic_cast<const SpriteExt*>(&node);
    return sprite ? sprite->GetWorldFloor() : 0;
}

} // namespace

void SpriteExt::SetX(float value)
{
    logicalPosition.x = value;
    SyncPosition();
    CalcSpriteObstructs();
}

void SpriteExt::SetY(float value)
{
    const float delta = value - logicalPosition.y;
    logicalPosition.y = value;
    ResortByFloor(delta);
    SyncPosition();
    CalcSpriteObstructs();
    if (fixedFloor)
        SetFloor(floor - delta);
}

void SpriteExt::SetLift(float value)
{
    lift = value;
    SyncPosition();
}

void SpriteExt::SyncPosition()
{
    const PointF drawn(logicalPosition.x, logicalPosition.y - lift);
    if (drawn == GetLocation())
        return;

    Sprite::SetX(drawn.x);
    Sprite::SetY(drawn.y);
    UpdateShadowPosition();
}

PointF SpriteExt::GetWorldPosition() const
{
    return logicalPosition + GetParentWorldPosition();
}

PointF SpriteExt::GetParentWorldPosition() const
{
    const auto* holder = IsInGameLayer() ? nullptr : dynamic_cast<const SpriteExt*>(GetParent());
    return holder ? holder->GetWorldPosition() : PointF();
}

void SpriteExt::SetAnchorType(Anchor::Type type)
{
    const float oldWorldFloor = GetWorldFloor();
    BorderSprite::SetAnchorType(type);
    if (shadow)
        shadow->SetAnchorType(type);
    FollowAnchorChange(oldWorldFloor);
}

void SpriteExt::SetAnchor(const Anchor& value)
{
    const float oldWorldFloor = GetWorldFloor();
    BorderSprite::SetAnchor(value);
    if (shadow)
        shadow->SetAnchor(value);
    FollowAnchorChange(oldWorldFloor);
}

void SpriteExt::SetAnchorPosition(float x, float y)
{
    const float oldWorldFloor = GetWorldFloor();
    BorderSprite::SetAnchorPosition(x, y);
    if (shadow)
        shadow->SetAnchorPosition(x, y);
    FollowAnchorChange(oldWorldFloor);
}

void SpriteExt::FollowAnchorChange(float oldWorldFloor)
{
    ResortByFloor(GetWorldFloor() - oldWorldFloor);
    PlaceOverhead();
    CalcSpriteObstructs();
}

void SpriteExt::SetImage(const std::shared_ptr<Image>& newImage)
{
    const float oldWorldFloor = GetWorldFloor();
    BorderSprite::SetImage(newImage);
    ResortByFloor(GetWorldFloor() - oldWorldFloor);
}

void SpriteExt::SetFloor(float value)
{
    const float delta = value - floor;
    floor = value;
    ResortByFloor(delta);
    OnFloorChanged();
}

float SpriteExt::GetWorldFloor() const
{
    return floor + (logicalPosition.y + GetLocalBottom());
}

void SpriteExt::SetWorldFloor(float value)
{
    SetFloor(value - (logicalPosition.y + GetLocalBottom()));
}

bool SpriteExt::IsInGameLayer() const
{
    const Level* level = GetCurrentLevel();
    return level && GetParent() && GetParent() == level->GetGameLayer();
}

void SpriteExt::ResortByFloor(float delta, bool onlyInGameLayer)
{
    if (delta == 0 || !GetParent() || (onlyInGameLayer && !IsInGameLayer()))
        return;
    InsertByWorldFloor(GetWorldFloor(), delta > 0 ? GetSibling() : GetParent()->GetFirstChild());
}

void SpriteExt::SortAmongSiblings(float worldFloor, bool onlyInGameLayer)
{
    if (GetParent() && (!onlyInGameLayer || IsInGameLayer()))
        InsertByWorldFloor(worldFloor, GetParent()->GetFirstChild());
}

void SpriteExt::InsertByWorldFloor(float worldFloor, GameNode* start)
{
    if (!start || IsObsolete())
        return;

    for (GameNode* sibling = start; sibling; sibling = sibling->GetSibling())
    {
        if (sibling == this)
            return;
        if (!sibling->IsObsolete() && !(worldFloor > WorldFloorOf(*sibling)))
        {
            MoveBehind(sibling, this);
            return;
        }
    }
    AppendChild(GetParent(), this);
}

GameNode* SpriteExt::AddChild(GameNode* child)
{
    BorderSprite::AddChild(child);
    if (auto* sprite = dynamic_cast<SpriteExt*>(child))
        sprite->SortAmongSiblings(sprite->GetWorldFloor());
    return child;
}
