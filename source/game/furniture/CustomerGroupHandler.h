#pragma once

class Customer;
class CustomerGroup;
class Target;

/// Mixed into the stations that host customer groups. A group never decides by itself where it sits, orders or pays: it
/// calls these at fixed points of its road, and the handler answers by changing the group's state, table, timers and
/// animations. Any of them may run scripts, so the caller holds the group.
class CustomerGroupHandler
{
public:
    // Arriving
    /// Before the group enters "Lookout".
    virtual void OnGroupArrived(CustomerGroup& /*group*/) {}
    /// Lines the group up; false when there is no room.
    virtual bool PlaceGroup(CustomerGroup& /*group*/) { return true; }
    /// The largest group that could be hosted now.
    virtual int GetMaxGroupSize() const { return 0; }
    /// Asked every frame while the group looks for a place. True when it was moved on.
    virtual bool SendGroupToPlace(CustomerGroup& /*group*/) { return false; }
    virtual void StartLookoutWait(CustomerGroup& /*group*/) {}
    /// Gives the group a table other than the one that it has. With `switching` it also walks there.
    virtual bool FindTableForGroup(CustomerGroup& /*group*/, bool /*switching*/) { return false; }
    /// Called every frame once the group's patience has run out.
    virtual void OnLookoutExpired(CustomerGroup& /*group*/) {}

    // The end of a customer's walk
    virtual void OnCustomerReachedLookout(Customer& /*customer*/) {}
    /// The target's object is the chair.
    virtual void PlaceInChair(Customer& /*customer*/, const Target& /*target*/) {}
    virtual void OnCustomerReachedCounter(Customer& /*customer*/) {}
    /// The last of the group has reached the table.
    virtual void OnGroupSeated(CustomerGroup& /*group*/) {}

    // Ordering, paying and leaving
    virtual void StartOrdering(CustomerGroup& /*group*/) {}
    virtual void PlayThinkAnimation(CustomerGroup& /*group*/) {}
    /// With `menu` the group only asks for the menu.
    virtual void PlayOrderAnimation(CustomerGroup& /*group*/, bool /*menu*/) {}
    virtual void PlayPayAnimation(CustomerGroup& /*group*/) {}
    /// After the delivery that completes a step of the order.
    virtual void OnOrderServed(CustomerGroup& /*group*/) {}
    virtual bool CanLeaveAngry(CustomerGroup& /*group*/) { return true; }
    virtual void OnGroupLeaving(CustomerGroup& /*group*/) {}
    virtual void HandleQuickBonus(CustomerGroup& /*group*/, bool /*inTime*/) {}

protected:
    ~CustomerGroupHandler() = default;
};
