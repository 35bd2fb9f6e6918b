#pragma once

#include "source/cm/effects/BalloonSkin.h"
#include "source/cm/world/sprite/SpriteExt.h"

#include <vector>

class Step;

/// The speech balloon that shows icons in a centred grid of equal cells: the products of an order, the pay icon, or the
/// parts of a compound product. Its position is its bottom centre, where the pointer sits.
class OrderBalloon : public SpriteExt
{
public:
    static constexpr int DefaultMaxHorizontalSlotCount = 2;
    static constexpr int DefaultMaxSlotCount = 6;
    static constexpr int DefaultMargin = 60;
    static constexpr int DefaultCellSize = 94;

    /// With 0 or fewer cells to a row, all slots stand in one.
    explicit OrderBalloon(int maxHorizontalSlotCount = DefaultMaxHorizontalSlotCount,
                          int maxSlotCount = DefaultMaxSlotCount);
    OrderBalloon(const OrderBalloon&) = delete;

    static void RegisterLuaClass(QV::LuaState* state);

    // Slots. The frame follows only with the next Update or SetFrame.

    const std::vector<QV::SmartPtr<QV::Sprite>>& GetSlots() const { return slots; }
    /// The image may be empty.
    QV::Sprite* AddSlot(const std::shared_ptr<QV::Image>& image);
    /// One more slot for each image id of the list.
    void SetSlotImages(const QV::LuaVar& imageIds);
    void SetSingleSlot(const std::shared_ptr<QV::Image>& image);
    /// The icons of what the step still wants: up to maxSlotCount, but at least one.
    void AddStepItems(const Step& step);
    void SetItems(const Step& step);
    /// The slot only leaves the list, not the tree. Empty for an index without one.
    QV::SmartPtr<QV::Sprite> TakeSlot(int index);
    void ClearSlots();

    // Layout

    /// Fits the frame to the slots. When `itemCount` is more than it may show, the last cell gets the truncation mark.
    void Update(int itemCount);
    using SpriteExt::SetFrame;
    /// With a size of 0 by 0 it fits the slots.
    void SetFrame(BalloonTipType pointerStyle, int frameWidth, int frameHeight);
    /// Between the centres of the outermost cells.
    QV::PointI GetGridSize() const;
    /// The distance between the centres of neighbouring cells, for the next layout.
    void SetCellSize(int x, int y)
    {
        cellWidth = x;
        cellHeight = y;
    }
    void LayoutSlots();
    /// Makes the cells and the margins large enough for the slots' images.
    void AutoSize();

    // Effects

    bool AreSlotsShown() const { return slotsShown; }
    /// Fades the icons in, or out behind a question mark.
    void SetSlotsShown(bool shown);
    virtual void BlinkSlots();

    int maxSlotCount;
    /// From the centres of the outermost cells to the edge of the frame.
    int marginX = DefaultMargin;
    int marginY = DefaultMargin;

private:
    int GetColumnCount() const;
    void ShowTruncation();
    void ShowQuestionMark();

    QV::SmartPtr<QV::GameNode> slotContainer;
    std::vector<QV::SmartPtr<QV::Sprite>> slots;
    QV::SmartPtr<QV::Sprite> truncationSprite;
    int maxHorizontalSlotCount;
    int cellWidth = DefaultCellSize;
    int cellHeight = DefaultCellSize;
    int bodyHeight = 0;
    bool slotsShown = true;
};
