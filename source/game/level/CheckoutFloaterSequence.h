#pragma once

#include "engine/core/SmartPtr.h"

#include <vector>

class CustomerGroup;
class MorLevel;
class Object;

/// The payments of one visit to the cash register. They become score only when the checkout shows their floaters.
class CheckoutFloaterSequence
{
public:
    struct Payment
    {
        QV::SmartPtr<CustomerGroup> group;
        /// The money and the tip together.
        int paid = 0;
        int productTip = 0;
        /// The challenge has taken the money away, and wants to say so.
        bool forfeited = false;
    };

    /// The register is null when a group pays without one.
    explicit CheckoutFloaterSequence(Object* cashRegister);

    /// A second payment of a group replaces its first.
    void AddPayment(CustomerGroup* group, int paid, int productTip);
    const std::vector<Payment>& GetPayments() const { return payments; }
    std::vector<Payment>& GetPayments() { return payments; }

    /// Shows each group's floaters in turn and then lets it leave; the combo bonus comes last.
    void Checkout(MorLevel& level, int comboBonus) const;

private:
    QV::SmartPtr<Object> cashRegister;
    std::vector<Payment> payments;
};
