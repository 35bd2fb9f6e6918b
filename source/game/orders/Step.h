#pragma once

#include "engine/core/BaseObject.h"
#include "engine/script/LuaObject.h"
#include "source/game/orders/OrderItem.h"

#include <vector>

/// One course of an order: what was ordered, what is still wanted and what has arrived. Always owned by a
/// std::shared_ptr.
class Step : public QV::BaseObject, public QV::LuaObject
{
public:
    using Items = std::vector<OrderItem>;

    Step();

    static void RegisterLuaClass(QV::LuaState* state);

    /// A name that lacks the leading "#" gets it.
    void AddProduct(const QV::utf8string& name);
    /// Takes the first wanted item of that name, with or without its bracket tags; an empty item when there is none.
    /// With `record` it counts as delivered, and the level's script gets the trigger "orderDelivered" first.
    OrderItem DeliverProduct(QV::utf8string name, bool record);
    bool RemoveProduct(const QV::utf8string& name, bool record);
    /// Everything counts as delivered, without triggers and without a gain of mood.
    void DeliverAll();
    void ClearJustDelivered() { newlyDeliveredItems.clear(); }

    /// The wanted items whose names contain this one, so "#tea" also counts "#tea#milk".
    int CountProduct(const QV::utf8string& name) const;
    int GetNumProducts() const { return static_cast<int>(originalProductNames.size()); }
    int GetNumProductsLeft() const { return static_cast<int>(productNames.size()); }

    /// Still wanted.
    Items productNames;
    /// Delivered since the customer group last looked.
    Items newlyDeliveredItems;
    Items deliveredProductNames;
    /// As ordered. Customer i of a group consumes entry i, modulo the length.
    Items originalProductNames;

private:
    Items::iterator FindWanted(const QV::utf8string& name);
};
