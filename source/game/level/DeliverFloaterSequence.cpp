#include "source/game/level/DeliverFloaterSequence.h"

#include "source/cm/world/Character.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/level/FloaterChain.h"
#include "source/game/level/MorLevel.h"

using namespace QV;

namespace
{

using Bonuses = std::vector<DeliverFloaterSequence::Bonus>;
using Kind = DeliverFloaterSequence::Kind;

PointF FindPosition(const MorLevel& level, const FloaterChain& chain, const GameNode* target)
{
    if (!target)
        return level.GetHero() ? level.GetHero()->GetCenter() : chain.GetWindowCenter();

    const auto* group = dynamic_cast<const CustomerGroup*>(target);
    const SpriteExt* anchor = group ? group->GetAnchorObject() : dynamic_cast<const SpriteExt*>(target);
    return anchor ? chain.GetPositionAt(*anchor) : target->GetCenter();
}

void ShowEach(FloaterChain& chain, const Bonuses& bonuses, Kind kind, const char* name, int stack, PointF position)
{
    for (const DeliverFloaterSequence::Bonus& bonus : bonuses)
    {
        if (bonus.kind == kind)
            chain.Add({GetFloaterDescription(name), {bonus.value}, stack, position});
    }
}

void ShowCustomerChain(FloaterChain& chain, const Bonuses& bonuses, int stack, PointF position)
{
    std::vector<int> values;
    int longest = 0;
    for (const DeliverFloaterSequence::Bonus& bonus : bonuses)
    {
        if (bonus.kind != Kind::CustomerChain)
            continue;
        values.push_back(bonus.value);
        longest = std::max(longest, bonus.chainLength);
    }

    std::ranges::sort(values);
    if (!values.empty())
        chain.Add({GetFloaterDescription("deliverCombo"), values, stack, position, longest});
}

} // namespace

void DeliverFloaterSequence::AddFullOrderBonus(GameNode* target, int amountPerProduct, int productCount)
{
    Add(target, {Kind::FullOrder, amountPerProduct * productCount});
}

void DeliverFloaterSequence::AddCustomerChainBonus(GameNode* target, int value, int chainLength)
{
    Add(target, {Kind::CustomerChain, value, chainLength});
}

void DeliverFloaterSequence::AddQuickBonus(GameNode* target, int value)
{
    Add(target, {Kind::Quick, value});
}

void DeliverFloaterSequence::Add(GameNode* target, const Bonus& bonus)
{
    const auto known = std::ranges::find_if(elements, [target](const Element& e) { return e.target.Get() == target; });
    if (known != elements.end())
        known->bonuses.push_back(bonus);
    else
        elements.push_back({target, {bonus}});
}

void DeliverFloaterSequence::Show(MorLevel& level, int& soundCounter)
{
    if (elements.empty())
        return;

    FloaterChain chain(level, soundCounter);
    int stack = 1;
    for (const auto& [target, bonuses] : std::exchange(elements, {}))
    {
        const PointF position = FindPosition(level, chain, target.Get());
        ShowEach(chain, bonuses, Kind::FullOrder, "fullOrder", stack, position);
        ShowEach(chain, bonuses, Kind::Quick, "quickBonus", stack, position);
        ShowCustomerChain(chain, bonuses, stack, position);
        ++stack;
    }
}
