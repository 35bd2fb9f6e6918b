#include "source/cm/world/Object.h"

#include "engine/core/Numeric.h"
#include "source/cm/effects/BalloonDialog.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/cm/world/ObjectController.h"
#include "source/cm/world/grid/Grid.h"

namespace
{

/// How far the large click area reaches beyond the picture.
constexpr float ClickMargin = 8;
/// How far below the top edge the tip of a balloon points.
constexpr float BalloonTipDepth = 6;

constexpr const char* ImportedCallbacks[] = {"onMouseDown",  "onMouseUp",   "onMouseEnter", "onMouseLeave",
                                             "onMouseOver",  "onMouseOut",  "onClick",      "onDragStart",
                                             "onDragUpdate", "onDragEnd",   "onWorkStart",  "onWorkUpdate",
                                             "onWorkFinish", "onWorkClick", "onTaskStart",  "onTaskFinish"};

} // namespace

Object::Object()
{
    stockCounter.SetMinimum(-stockCounter.GetMaximum());
    SetLuaClass("Object");
}

Object::Object(const Object& other)
    : SpriteExt(other), Actor(other), useLargeClickArea(other.useLargeClickArea),
      alwaysLockObstructPoints(other.alwaysLockObstructPoints), doHighlight(other.doHighlight),
      blinkLikeProduct(other.blinkLikeProduct), highlightCurrentAlpha(other.highlightCurrentAlpha),
      highlightTargetAlpha(other.highlightTargetAlpha), highlightSound(other.highlightSound),
      productGroup(other.productGroup), productPlace(other.productPlace), productPart(other.productPart),
      stockCounter(other.stockCounter), workPos(other.workPos), obstructs(other.obstructs), selected(other.selected),
      clickable(other.clickable), usedInGameplay(other.usedInGameplay), highlightState(other.highlightState),
      productChoice(other.productChoice)
{
    stockCounter.ClearPending();
    SetLuaClass("Object");
}

Object::~Object()
{
    JoinController(nullptr);
    for (const auto& [key, value] : GetLuaTable().GetField("messageDialogs"))
    {
        if (auto* balloon = value.ToObject<QV::GameNode>())
            balloon->SetObsolete(true);
    }
    if (stockDisplay)
        stockDisplay->SetObsolete(true);
}

void Object::Setup(const QV::LuaVar& description)
{
    SpriteExt::Setup(description);
    ImportCallbacks(description);

    if (const QV::LuaVar point = description.GetField("workPos"); point.IsTable())
        workPos = QV::ToPoint(point, workPos);
    else if (workPos == QV::PointF())
        workPos = GetWorldPosition();

    if (bool value = false; description.Read("clickable", value))
        GetObjectController()->SetClickable(value);
    if (const QV::LuaVar points = description.GetField("obstructs"); points.IsTable())
        AddObstructs(points);

    // After the sprite's keys, or the description's "baseAnimation" would replace the chosen product's.
    description.Apply("productChoice", this, &Object::SetProductChoice);
    SetupProductChoiceEffects(description);
    if (!productGroup.empty() && productDescription.IsNil())
        productDescription = description.Copy();

    ResetIdleTimer();
}

void Object::ImportCallbacks(const QV::LuaVar& description)
{
    for (const char* name : ImportedCallbacks)
        GetLuaTable().ImportFunctionField(description, name);
}

void Object::Tick(int ms)
{
    // The hooks of a clip or a task may remove this object.
    const QV::SmartPtr<Object> self(this);
    SpriteExt::Tick(ms);
    UpdateTasks(ms);
    UpdateHighlight(ms);
    UpdateIdleAnimations(ms);
}

std::shared_ptr<ObjectController> Object::GetObjectController()
{
    if (!controller)
        JoinController(std::make_shared<ObjectController>());
    return controller;
}

void Object::JoinController(std::shared_ptr<ObjectController> newController)
{
    if (controller)
        controller->Remove(this);
    controller = std::move(newController);
    if (controller)
        controller->Add(this);
}

void Object::AddObjectToController(Object* other)
{
    if (other)
        other->JoinController(GetObjectController());
}

void Object::RemoveObjectFromController(Object* other)
{
    if (other)
        other->JoinController(nullptr);
}

bool Object::IsInsideDefault(float screenX, float screenY) const
{
    if (!useLargeClickArea)
        return SpriteExt::IsInsideDefault(screenX, screenY);

    const QV::RectF frame = GetFrameHitRect();
    const QV::RectF area(frame.x - ClickMargin, frame.y - ClickMargin, frame.width + 2 * ClickMargin,
                         frame.height + 2 * ClickMargin);
    return area.Contains(ToLocal(screenX, screenY));
}

QV::Bounds Object::GetBoundsInNode(const QV::GameNode* ancestor) const
{
    return GetBoundsInAncestor(false, true, ancestor);
}

void Object::SetVisible(bool value)
{
    SpriteExt::SetVisible(value);
    CalcSpriteObstructs();
}

void Object::SetObstructs(const QV::LuaVar& points)
{
    obstructs.clear();
    AddObstructs(points);
}

void Object::AddObstructs(const QV::LuaVar& points)
{
    for (const auto& [key, value] : points)
        QV::FromLua(obstructs.emplace_back(), value);
    CalcSpriteObstructs();
}

void Object::CalcSpriteObstructs()
{
    obstructLocks.clear();
    const Grid* grid = GetCurrentLevelGrid();
    const bool isSeen = IsVisible() && GetAlpha() > 0;
    if (obstructs.empty() || !grid || !(isSeen || alwaysLockObstructPoints))
        return;

    const QV::PointI origin = grid->GetCellAt(GetWorldPosition());
    obstructLocks.reserve(obstructs.size());
    for (const QV::PointI& offset : obstructs)
    {
        // Added as doubles: either may stand at the end of an int's range.
        const int col = QV::Truncate(static_cast<double>(origin.x) + offset.x);
        const int row = QV::Truncate(static_cast<double>(origin.y) + offset.y);
        if (grid->IsValid(col, row))
            obstructLocks.emplace_back(GridNodeLock::Kind::Block, col, row);
    }
}

void Object::SetPositionLock(const Target& target)
{
    const GridNode* cell = target.GetGridNode();
    positionLock =
        cell ? std::make_shared<GridNodeLock>(GridNodeLock::Kind::Position, cell->GetCol(), cell->GetRow()) : nullptr;
}

GridNode* Object::GetGridNode() const
{
    Grid* grid = GetCurrentLevelGrid();
    return grid ? grid->GetNodeAt(GetLogicalPosition()) : nullptr;
}

void Object::UpdateShadowPosition()
{
    SpriteExt::UpdateShadowPosition();
    CalcMessagePosition();
}

void Object::CalcMessagePosition()
{
    const QV::LuaVar balloons = GetLuaTable().GetField("messageDialogs");
    if (!balloons.IsTable())
        return;

    const QV::PointF tip = QV::PointF(GetWidth() / 2, BalloonTipDepth) - GetAnchorOffset();
    const QV::PointF origin = GetScreenLocation();
    for (const auto& [key, value] : balloons)
    {
        if (auto* balloon = value.ToObject<BalloonDialog>())
            balloon->PointAt(tip, origin);
    }
}
