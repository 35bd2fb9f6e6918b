#include "source/game/orders/OrderBalloon.h"

#include "engine/core/Numeric.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/scene/modifiers/ModifierAlpha.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/AddSprite.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "source/game/level/MorLevel.h"
#include "source/game/orders/Step.h"

#include <algorithm>

using namespace QV;

namespace
{

constexpr const char* QuestionMarkName = "questionmark";
constexpr float QuestionMarkLift = 10;
constexpr int FadeMs = 500;
constexpr int BlinkFadeMs = 200;
constexpr int BlinkCount = 4;
/// Icons have transparent edges, by which neighbours may overlap.
constexpr int IconOverlapX = 4;
constexpr int IconOverlapY = 12;

} // namespace

OrderBalloon::OrderBalloon(int maxHorizontalSlotCount, int maxSlotCount)
    : maxSlotCount(maxSlotCount), slotContainer(MakeSmart<GameNode>()), maxHorizontalSlotCount(maxHorizontalSlotCount)
{
    SetLuaClass("OrderBalloon");
    SetAnchorType(Anchor::Bottom);

    // The balloon's skin finds the pointer by this name.
    const auto tip = MakeSmart<Sprite>(0.0f, 0.0f, LookUpImage("balloon_pointer1:gamescene"));
    tip->SetName("tip");
    AddChild(tip.Get());
    AddChild(slotContainer.Get());
}

void OrderBalloon::RegisterLuaClass(LuaState* state)
{
    LuaClass<OrderBalloon, SpriteExt>(state, "OrderBalloon")
        .Property("maxSlotCount", &OrderBalloon::maxSlotCount)
        .Setter("slots", &OrderBalloon::SetSlotImages)
        .Method("autoSize", &OrderBalloon::AutoSize)
        .Method("update", &OrderBalloon::Update);
}

Sprite* OrderBalloon::AddSlot(const std::shared_ptr<Image>& image)
{
    slots.push_back(AddSprite(*slotContainer, image));
    LayoutSlots();
    return slots.back().Get();
}

void OrderBalloon::SetSlotImages(const LuaVar& imageIds)
{
    for (const auto& [key, id] : imageIds)
    {
        if (id.IsString())
            AddSlot(LookUpImage(id.ToString()));
    }
}

void OrderBalloon::SetSingleSlot(const std::shared_ptr<Image>& image)
{
    ClearSlots();
    AddSlot(image);
}

void OrderBalloon::AddStepItems(const Step& step)
{
    const MorLevel* level = GetCurrentMorLevel();
    for (const OrderItem& item : step.productNames)
    {
        AddSlot(level ? level->GetProductIconImage(item.name) : nullptr);
        if (std::ssize(slots) >= maxSlotCount)
            break;
    }
}

void OrderBalloon::SetItems(const Step& step)
{
    ClearSlots();
    AddStepItems(step);
}

SmartPtr<Sprite> OrderBalloon::TakeSlot(int index)
{
    if (index < 0 || index >= std::ssize(slots))
        return nullptr;

    SmartPtr<Sprite> slot = slots[index];
    slots.erase(slots.begin() + index);
    return slot;
}

void OrderBalloon::ClearSlots()
{
    for (const auto& slot : slots)
        slot->SetObsolete(true);
    slots.clear();
}

void OrderBalloon::Update(int itemCount)
{
    SetFrame(BalloonTipType::Point, 0, 0);

    if (truncationSprite)
        truncationSprite->SetVisible(false);
    if (itemCount > 0 && itemCount > maxSlotCount)
    {
        if (!slots.empty())
            slots.back()->SetVisible(false);
        ShowTruncation();
    }
    LayoutSlots();
}

void OrderBalloon::SetFrame(BalloonTipType pointerStyle, int frameWidth, int frameHeight)
{
    PointI size(frameWidth, frameHeight);
    if (size == PointI())
        size = GetGridSize() + PointI(marginX, marginY) * 2;

    const std::optional<BalloonShape> shape = ApplyBalloonSkin(*this, size.x, size.y, {.tipType = pointerStyle});
    bodyHeight = shape ? shape->bodyHeight : size.y;
}

int OrderBalloon::GetColumnCount() const
{
    const int count = static_cast<int>(slots.size());
    return maxHorizontalSlotCount > 0 ? std::min(count, maxHorizontalSlotCount) : count;
}

PointI OrderBalloon::GetGridSize() const
{
    if (slots.empty())
        return {};

    const int columns = GetColumnCount();
    const int lastRow = (static_cast<int>(slots.size()) - 1) / columns;
    return {(columns - 1) * cellWidth, lastRow * cellHeight};
}

void OrderBalloon::LayoutSlots()
{
    slotContainer->SetLocation(GetLocalCenter().x, GetLocalTop());

    const PointI grid = GetGridSize();
    const PointI first(-(grid.x / 2), (bodyHeight - grid.y) / 2);
    const auto place = [&first](Sprite& sprite, const PointI& offset) {
        sprite.SetLocation(static_cast<float>(first.x + offset.x), static_cast<float>(first.y + offset.y));
    };

    const int columns = GetColumnCount();
    for (int index = 0; index < std::ssize(slots); ++index)
        place(*slots[index], {index % columns * cellWidth, index / columns * cellHeight});
    if (truncationSprite)
        place(*truncationSprite, grid);
}

void OrderBalloon::ShowTruncation()
{
    if (!truncationSprite)
        truncationSprite = AddSprite(*slotContainer, "order_truncate");
    truncationSprite->SetVisible(true);
}

void OrderBalloon::AutoSize()
{
    cellWidth = DefaultCellSize;
    cellHeight = DefaultCellSize;
    for (const auto& slot : slots)
    {
        cellWidth = std::max(cellWidth, Truncate(slot->GetWidth()) - IconOverlapX);
        cellHeight = std::max(cellHeight, Truncate(slot->GetHeight()) - IconOverlapY);
    }
    marginX = DefaultMargin + cellWidth - DefaultCellSize;
    marginY = DefaultMargin + cellHeight - DefaultCellSize;
}

void OrderBalloon::SetSlotsShown(bool shown)
{
    RemoveChildNamed(QuestionMarkName);
    if (shown == slotsShown)
        return;

    slotsShown = shown;
    for (const auto& slot : slots)
        GetLevelAnimationRoot()->Add(ModifierAlpha::CreateTo(slot, shown ? 1 : 0, FadeMs));
    if (!shown)
        ShowQuestionMark();
}

void OrderBalloon::ShowQuestionMark()
{
    const SmartPtr<Sprite> mark = AddSprite(*this, "questionmark:gamescene");
    mark->SetName(QuestionMarkName);
    mark->SetY(-GetHeight() / 2 - QuestionMarkLift);
    mark->SetAlpha(0);
    GetLevelAnimationRoot()->Add(ModifierAlpha::CreateTo(mark, 1, FadeMs));
}

void OrderBalloon::BlinkSlots()
{
    for (const auto& slot : slots)
        GetLevelAnimationRoot()->Add(ModifierBlink::Create(slot, 1, 0, BlinkFadeMs, BlinkFadeMs, 0, 0, BlinkCount));
}
