#pragma once

#include "source/cm/world/QueueStation.h"
#include "source/game/furniture/CustomerGroupHandler.h"

#include <vector>

/// Where groups pay, and where those without a table also order. Levels name it "counter".
///
/// The script's "tipAsset1", "tipAsset2" and so on name a sprite of the level for each line of its queue, which shows
/// the tip of the customer who pays at the front of that line.
class Counter : public QueueStation, public CustomerGroupHandler
{
public:
    Counter();

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;
    void OnLevelInitialized() override;
    /// Unlike at other stations, its occupants do not count.
    bool IsInside(float screenX, float screenY) const override { return Object::IsInside(screenX, screenY); }

    /// 1 while the queue has room.
    int GetMaxGroupSize() const override;
    /// With a full queue the group stays as it is, and asks again.
    bool SendGroupToPlace(CustomerGroup& group) override;
    void OnLookoutExpired(CustomerGroup& group) override;
    void OnCustomerReachedCounter(Customer& customer) override;
    void PlayThinkAnimation(CustomerGroup& group) override;
    void PlayOrderAnimation(CustomerGroup& group, bool menu) override;
    void PlayPayAnimation(CustomerGroup& group) override;
    void OnOrderServed(CustomerGroup& group) override;
    void OnGroupLeaving(CustomerGroup& group) override;
    void HandleQuickBonus(CustomerGroup& group, bool inTime) override;

    /// Fades out and removes the bags that the scripts have put into the counter's first child.
    void SetBagsInactive();
    /// Only the last `count` lines keep their positions.
    void LimitRowCount(int count);

private:
    void CollectTipSprites(const Level& level);
    /// Null unless the customer stands at the front of a line that has one.
    SpriteExt* FindTipSprite(const Character& customer) const;

    QV::SmartPtr<QV::GameNode> bagHolder;
    /// Both by line. A work position is where the hero stands to serve that line.
    std::vector<QV::SmartPtr<SpriteExt>> tipSprites;
    std::vector<QV::PointF> workPositions;
    QV::utf8string thinkAnimation;
    QV::utf8string orderAnimation;
    QV::utf8string payAnimation;
};
