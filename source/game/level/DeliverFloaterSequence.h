#pragma once

#include "engine/core/WeakPtr.h"

#include <vector>

namespace QV
{
class GameNode;
} // namespace QV

class MorLevel;

/// The bonuses of one delivery, by the node that earned them (as a rule a customer group). They become score only when
/// they are shown.
class DeliverFloaterSequence
{
public:
    enum class Kind
    {
        FullOrder,
        CustomerChain,
        Quick,
    };

    struct Bonus
    {
        Kind kind;
        int value;
        /// Of a customer chain only.
        int chainLength = 0;
    };

    struct Element
    {
        QV::WeakPtr<QV::GameNode> target;
        std::vector<Bonus> bonuses;
    };

    void AddFullOrderBonus(QV::GameNode* target, int amountPerProduct, int productCount);
    void AddCustomerChainBonus(QV::GameNode* target, int value, int chainLength);
    void AddQuickBonus(QV::GameNode* target, int value);

    /// For each target its full orders, its quick bonuses, and one floater for all its chain bonuses. The counter
    /// picks their sounds and is advanced. The record is empty afterwards.
    void Show(MorLevel& level, int& soundCounter);

private:
    void Add(QV::GameNode* target, const Bonus& bonus);

    std::vector<Element> elements;
};
