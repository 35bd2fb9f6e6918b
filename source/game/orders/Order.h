#pragma once

#include "source/cm/world/iOrder.h"
#include "source/game/orders/Step.h"

#include <memory>
#include <vector>

namespace QV
{
class Sprite;
}

class OrderBalloon;
class Tray;

/// What a customer group or a level object wants: courses that are served one after the other. It may have no step at
/// all, and `currentStep` may name none; nothing can be delivered then. Always owned by a std::shared_ptr.
class Order : public QV::BaseObject, public QV::LuaObject, public iOrder
{
public:
    /// What one delivery took from a tray, in tray order.
    struct Delivery
    {
        /// They are still on the tray.
        std::vector<QV::SmartPtr<QV::Sprite>> products;
        /// Their names as carried, bracket tags included.
        std::vector<QV::utf8string> names;
        std::vector<OrderItem> items;
        /// The level's "onDeliver" has seen to the products itself.
        bool handled = false;
    };

    Order();
    /// Of the description's "class", by default "Order". Empty when that is no order.
    static std::shared_ptr<Order> Create(const QV::LuaVar& description);

    static void RegisterLuaClass(QV::LuaState* state);
    /// {steps = {list, ...}}, {items = list} or a plain list of names, with an optional "step" to start at.
    void Setup(const QV::LuaVar& description) override;

    // Steps

    /// From one name or a list of them. Of a list, "#" names that the level cannot make are dropped, and with the last
    /// of them the step.
    void AddStepFromDescription(const QV::LuaVar& description);
    Step& AddStep();
    void AddEmptyStep() override { AddStep(); }
    /// The index is clamped, and `currentStep` keeps its value.
    void InsertStep(std::shared_ptr<Step> step, int index);
    const std::vector<std::shared_ptr<Step>>& GetSteps() const { return steps; }
    int GetStepCount() const { return static_cast<int>(steps.size()); }
    /// Null for an index without a step.
    Step* GetStep(int index) const;
    Step* GetCurrentStep() const { return GetStep(currentStep); }
    bool HasNextStep() const { return currentStep < GetStepCount() - 1; }
    /// Exchanges what is still wanted for the other order's products, at most as many. Nothing changes unless both
    /// have a step at the current index.
    void CopyCurrentStepFrom(const Order& other);

    // Counts over all steps

    int CountProduct(const QV::utf8string& name) const;
    int CountDeliveredProducts() const;
    std::vector<QV::utf8string> GetAllDeliveredProductNames() const;

    // Delivery. The tray may be null.

    /// How many of the current step's wanted products the tray could serve now.
    int CountItemsToDeliver(const Tray* tray) const;
    /// Books the tray's products that the current step wants, but for those in blocked slots. Taking them off the tray
    /// is left to the caller. `group` only goes to the level's "onDeliver".
    Delivery DeliverProducts(const QV::LuaVar& group, Tray* tray);
    /// The scripts' delivery: blocked slots count too, and the products are thrown to the group. Gives the array of
    /// their names, or nil.
    QV::LuaVar Deliver(const QV::LuaVar& group, Tray* tray);

    /// Without a current step the balloon has neither slots nor a frame.
    QV::SmartPtr<OrderBalloon> CreateBalloon(int maxHorizontalSlotCount, int maxSlotCount, bool playSound) const;
    QV::SmartPtr<SpriteExt> CreateOverhead(int slotsPerRow, int maxSlots, bool playSound) override;

    int currentStep = 0;

private:
    Delivery TakeFromTray(const QV::LuaVar& group, Tray* tray, bool skipBlockedSlots);

    std::vector<std::shared_ptr<Step>> steps;
};
