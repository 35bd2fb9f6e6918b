#include "source/game/level/CheckoutFloaterSequence.h"

#include "engine/scene/Modifiers.h"
#include "source/cm/effects/BonusFloater.h"
#include "source/game/challenges/ChallengeManager.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/level/FloaterChain.h"
#include "source/game/level/MorLevel.h"

using namespace QV;

namespace
{

constexpr int ComboStack = -1;
constexpr int TipTailEffect = 1;

LuaVar GetSizedDescription(const char* name, int amount)
{
    const LuaVar description = GetFloaterDescription(name);
    return WithTextSizeFor(description, description["textSizes"], amount);
}

/// It is never shown.
SmartPtr<BonusFloater> MakeEmptyFloater(int stack, PointF position)
{
    const auto floater = MakeSmart<BonusFloater>();
    floater->SetTag(stack);
    floater->SetLocation(position.x, position.y);
    return floater;
}

void OfferToChallenge(MorLevel& level, FloaterChain& chain, const SmartPtr<BonusFloater>& floater)
{
    FloaterSequence* sequence = chain.GetSequence().Get();
    if (ChallengeManager* manager = level.GetChallengeManager(); manager && sequence)
        chain.tail = manager->FilterScoreFloater(sequence, floater.Get(), level.GetAnimationRoot(), chain.tail);
}

void ShowPayment(MorLevel& level, FloaterChain& chain, const CheckoutFloaterSequence::Payment& payment, int stack)
{
    CustomerGroup& group = *payment.group;
    const SmartPtr<Customer> payer = group.GetMain();
    group.SetState(CustomerGroupState::PayingAnimation);

    const PointF position = payer ? chain.GetPositionAt(*payer) : chain.GetWindowCenter();
    const int tip = group.CalculateTipScore("tip");
    const int money = payment.paid - tip;

    if (money > 0)
    {
        const LuaVar description = GetSizedDescription("register", money);
        OfferToChallenge(level, chain, chain.Add({description, {money}, stack, position, money, group.GetMood() + 1}));
    }
    else if (payment.forfeited)
    {
        OfferToChallenge(level, chain, MakeEmptyFloater(stack, position));
    }
    if (tip > 0)
        chain.Add({GetSizedDescription("moodTip", tip), {tip}, stack, position, 0, TipTailEffect});
    if (payment.productTip > 0)
        chain.Add(
            {GetFloaterDescription("checkoutChoiceTip"), {payment.productTip}, stack, position, 0, TipTailEffect});

    chain.tail->Add(ModifierFunction::CreateBound(&group, &CustomerGroup::LeaveSatisfied));
    if (payer)
        level.GetAnimationRoot()->Add(ModifierFunction::CreateBound(payer, &Customer::RemoveOverhead, true));
}

} // namespace

CheckoutFloaterSequence::CheckoutFloaterSequence(Object* cashRegister) : cashRegister(cashRegister) {}

void CheckoutFloaterSequence::AddPayment(CustomerGroup* group, int paid, int productTip)
{
    if (!group)
        return;

    const auto earlier = std::ranges::find_if(payments, [group](const Payment& other) { return other.group == group; });
    (earlier != payments.end() ? *earlier : payments.emplace_back()) = {group, paid, productTip};
}

void CheckoutFloaterSequence::Checkout(MorLevel& level, int comboBonus) const
{
    int soundCounter = 1;
    FloaterChain chain(level, soundCounter);

    int groupCount = 0;
    for (const Payment& payment : payments)
        ShowPayment(level, chain, payment, groupCount++);

    if (comboBonus > 0)
    {
        const PointF position = cashRegister ? chain.GetPositionAt(*cashRegister) : chain.GetWindowCenter();
        chain.Add(
            {GetFloaterDescription("checkout"), {comboBonus}, ComboStack, position, FloaterChain::NoValue, groupCount});
    }
}
