#pragma once

#include "source/cm/world/QueueStation.h"
#include "source/game/furniture/CustomerGroupHandler.h"

class Table;

/// The handler of groups that dine at tables. They line up in its queue, the lookout, where each line holds one group,
/// wait there with limited patience, and are sent to the smallest free table that fits them.
class TableQueue : public QueueStation, public CustomerGroupHandler
{
public:
    TableQueue();

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;

    void OnGroupArrived(CustomerGroup& group) override;
    bool PlaceGroup(CustomerGroup& group) override;
    /// That of the largest free table, or of the largest of all when none is free, and by default no more than the
    /// hero's tray holds.
    int GetMaxGroupSize() const override;
    bool SendGroupToPlace(CustomerGroup& group) override;
    void StartLookoutWait(CustomerGroup& group) override;
    bool FindTableForGroup(CustomerGroup& group, bool switching) override;
    void OnLookoutExpired(CustomerGroup& group) override;
    void PlaceInChair(Customer& customer, const Target& target) override;
    void OnCustomerReachedCounter(Customer& customer) override;
    void OnGroupSeated(CustomerGroup& group) override;
    void StartOrdering(CustomerGroup& group) override;
    void PlayOrderAnimation(CustomerGroup& group, bool menu) override;
    void PlayPayAnimation(CustomerGroup& group) override;
    void OnOrderServed(CustomerGroup& group) override;
    void OnGroupLeaving(CustomerGroup& group) override;
    void HandleQuickBonus(CustomerGroup& group, bool inTime) override;

    /// Whether some table's place is exactly its placeClass.
    virtual bool HasDestinyTable() const;
    virtual bool MaySitDown(const Customer& customer) const;

    /// The place whose groups it serves and whose tables it counts; empty is the default place.
    QV::utf8string placeClass;
    bool infiniteLookoutPatience = false;

protected:
    /// Whether a group that has reached the table has to wait before it can order.
    virtual bool MustWaitAt(const Table& table) const;
    static bool IsWillingToSit(const Customer& customer);
    /// True when the group asks for the menu first, and is now doing so.
    static bool SeatAndAskForMenu(CustomerGroup& group);
    static void ThinkOrOrder(CustomerGroup& group);

private:
    bool Serves(const CustomerGroup& group) const;
    bool Counts(const Table& table) const;

    QV::utf8string payAnimation;
};
