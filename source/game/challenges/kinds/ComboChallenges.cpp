// Challenges about bonuses: chains of deliveries, quick deliveries, and groups that pay together.

#include "engine/script/LuaState.h"
#include "source/game/challenges/kinds/KindHelpers.h"
#include "source/game/customers/CustomerGroup.h"

using namespace QV;

namespace
{

constexpr int SmallestCombo = 2;

int CountOpenPayments()
{
    return static_cast<int>(GetOpenPayments().size());
}

/// A checkout of "minCustomers" groups earns a point, and each further group another.
class MakeXCheckoutCombosChallenge : public Challenge
{
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        entry.Read("minCustomers", minGroups);
    }

    void OnCheckout(int) override { AddProgress(std::max(CountOpenPayments() - minGroups + 1, 0)); }

    int minGroups = SmallestCombo;
};

/// Chains count, and unless "checkoutCombos" is false, checkouts with a bonus too.
class CombosChainsBonusesChallenge : public Challenge
{
    void OnCustomerChain(int chain) override
    {
        if (chain >= SmallestCombo)
            AddProgress();
    }

    void OnCheckout(int comboBonus) override
    {
        if (comboBonus > 0 && GetLuaTable().Get("checkoutCombos", true))
            AddProgress();
    }
};

class QuickBonusesChallenge : public Challenge
{
    void OnQuickBonus(bool paid) override
    {
        if (paid)
            AddProgress();
    }
};

class QuickBonusesInaRowChallenge : public Challenge
{
    void OnQuickBonus(bool paid) override { SetProgress(paid ? progress + 1 : 0); }
};

class TripleCombosChallenge : public Challenge
{
    static constexpr int Triple = 3;

    void OnCustomerChain(int chain) override
    {
        if (chain == Triple)
            AddProgress();
    }
};

/// The longer a chain is, the more its next link earns.
class MakeXChainCombosChallenge : public Challenge
{
    void OnCustomerChain(int chain) override { AddProgress(std::max(chain - 1, 0)); }
};

class DontCheckoutOnlyOneChallenge : public Challenge
{
public:
    DontCheckoutOnlyOneChallenge() : Challenge(EarnFirstStar) {}

    void OnCheckout(int) override
    {
        if (CountOpenPayments() < SmallestCombo)
            Fail();
    }
};

/// Counts the groups that pay while their heart is already shaking.
class CheckoutInTheEdgeChallenge : public Challenge
{
    void OnCheckout(int) override
    {
        const float shakeMs = GetLuaGlobal("MoodStartShakeTimeMS").ToFloat();
        for (const auto& payment : GetOpenPayments())
        {
            if (static_cast<float>(payment.group->moodTimer.GetTimeLeft()) <= shakeMs)
                AddProgress();
        }
    }
};

} // namespace

void RegisterComboChallenges(ObjectFactory& factory)
{
    factory.Register<MakeXCheckoutCombosChallenge>("MakeXCheckoutCombosChallenge");
    factory.Register<CombosChainsBonusesChallenge>("CombosChainsBonusesChallenge");
    factory.Register<QuickBonusesChallenge>("QuickBonusesChallenge");
    factory.Register<QuickBonusesInaRowChallenge>("QuickBonusesInaRowChallenge");
    factory.Register<TripleCombosChallenge>("TripleCombosChallenge");
    factory.Register<MakeXChainCombosChallenge>("MakeXChainCombosChallenge");
    factory.Register<DontCheckoutOnlyOneChallenge>("DontCheckoutOnlyOneChallenge");
    factory.Register<CheckoutInTheEdgeChallenge>("CheckoutInTheEdgeChallenge");
}
