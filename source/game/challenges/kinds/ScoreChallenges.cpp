// Challenges about the score: when it has to be there, and which payments earn it.

#include "engine/script/LuaState.h"
#include "source/cm/effects/BonusFloater.h"
#include "source/cm/world/Queue.h"
#include "source/cm/world/QueueStation.h"
#include "source/game/challenges/kinds/KindHelpers.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/level/FloaterChain.h"
#include "source/game/level/MorLevel.h"

using namespace QV;

namespace
{

using Payment = CheckoutFloaterSequence::Payment;

constexpr float HalfOfTheShift = 0.5f;

bool IsShiftPast(float fraction)
{
    const Level* level = GetCurrentLevel();
    return level && level->GetElapsedTimeFraction() > fraction;
}

/// Some payments earn nothing, and a red text at the checkout says so. The rule holds after the outcome too.
class ForfeitChallenge : public Challenge
{
public:
    using Challenge::Challenge;

private:
    static constexpr int TextColor = 0xFF8888;
    static constexpr int OutlineColor = 0xFF0000;
    static constexpr int TextSize = 70;

    virtual bool Earns(const Payment& payment) const = 0;
    virtual utf8string GetForfeitTextId() const = 0;

    void OnCheckout(int) override
    {
        for (Payment& payment : GetOpenPayments())
        {
            if (!Earns(payment))
                payment = {.group = payment.group, .forfeited = true};
        }
    }

    ModifierPtr FilterScoreFloater(FloaterSequence* sequence, BonusFloater* floater, const ModifierPtr& root,
                                   const ModifierPtr& tail) override
    {
        if (floater->GetTotal() != 0)
            return tail;

        LuaVar text = GetFloaterDescription("generic").Copy();
        text["id"] = "generic";
        text["textId"] = GetForfeitTextId();
        text["fontColor"] = NewLuaTable();
        text["fontColor"][1] = TextColor;
        text["fontColor"][2] = OutlineColor;
        text["x"] = floater->GetX();
        text["y"] = floater->GetY();
        text["textSize"] = TextSize;
        text["align"] = "center";
        return MakeSmart<BonusFloater>()->SetupFromDescription(*sequence, floater->GetTag(), text, root, tail);
    }
};

/// A checkout earns only with "combo" payments or more. The bar shows how many customers wait to pay.
class ComboOnlyScoresChallenge : public ForfeitChallenge
{
public:
    ComboOnlyScoresChallenge() : ForfeitChallenge(EarnStarsWithGauge) {}

private:
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        combo = entry.Get("combo", goal);
        if (const Level* level = GetCurrentLevel())
            counter = level->GetQueueStation(CounterPlace);
    }

    void Update(int) override
    {
        const int paying = CountPayingCustomers();
        goal = std::max(combo, paying);
        SetProgress(paying);
    }

    int CountPayingCustomers() const
    {
        const Queue* queue = counter.Get() ? counter.Get()->GetQueue() : nullptr;
        const auto isPaying = [](const SmartPtr<Character>& character) {
            const auto* customer = dynamic_cast<const Customer*>(character.Get());
            return customer && customer->GetGroup() && customer->GetGroup()->GetState() == CustomerGroupState::Paying;
        };
        return queue ? static_cast<int>(std::ranges::count_if(queue->GetCharacters(), isPaying)) : 0;
    }

    bool Earns(const Payment&) const override { return std::ssize(GetOpenPayments()) >= goal; }
    utf8string GetForfeitTextId() const override { return "COMBO_FAILED"; }

    int combo = 1;
    WeakPtr<QueueStation> counter;
};

/// The goal is the number of hearts that a group needs, from 1 for Angry.
class MinimumMoodForScoreChallenge : public ForfeitChallenge
{
public:
    MinimumMoodForScoreChallenge() : ForfeitChallenge(EarnStars) {}

private:
    bool Earns(const Payment& payment) const override { return payment.group->GetMood() + 1 >= goal; }
    utf8string GetForfeitTextId() const override { return GetEntryText("fail"); }
};

class ScoreChallenge : public Challenge
{
public:
    ScoreChallenge() : Challenge({.threeStarsWin = true, .atShiftEnd = ShiftEnd::FirstStar}) {}
};

/// The goal is the star to reach within "levelTimeFraction" of the shift.
class EarlyStarScoreChallenge : public Challenge
{
public:
    EarlyStarScoreChallenge() : Challenge({.avoidance = true}) {}

private:
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        entry.Read("levelTimeFraction", deadline);
    }

    bool OnStarReached(int star) override { return star >= goal; }

    void Update(int) override
    {
        if (IsShiftPast(deadline))
            Fail();
    }

    float deadline = HalfOfTheShift;
};

class GetFirstStarInFirstHalfOfTheDayChallenge : public Challenge
{
public:
    GetFirstStarInFirstHalfOfTheDayChallenge() : Challenge({.avoidance = true, .showsProgress = false}) {}

    void Update(int) override
    {
        if (IsShiftPast(HalfOfTheShift))
            Fail();
        else if (HasFirstStar())
            Complete();
    }
};

/// The checkout works out the tip for the mood by itself, so that is still earned.
class TipOnlyScoresChallenge : public Challenge
{
public:
    TipOnlyScoresChallenge() : Challenge({.countGoal = false, .showsProgress = false, .atShiftEnd = ShiftEnd::Won}) {}

    void OnCheckout(int) override
    {
        for (Payment& payment : GetOpenPayments())
            payment.paid = 0;
    }
};

class OnlyTablesGiveScore : public Challenge
{
public:
    OnlyTablesGiveScore() : Challenge({.showsProgress = false, .atShiftEnd = ShiftEnd::Won}) {}

    void OnProductsDelivered(CustomerGroup* group, int, const utf8string& place) override
    {
        group->paysForOrder = place == TablePlace;
    }
};

class GetTipsChallenge : public Challenge
{
    void OnTip(int tip) override { AddProgress(std::max(tip, 0)); }
};

} // namespace

void RegisterScoreChallenges(ObjectFactory& factory)
{
    factory.Register<ComboOnlyScoresChallenge>("ComboOnlyScoresChallenge");
    factory.Register<MinimumMoodForScoreChallenge>("MinimumMoodForScoreChallenge");
    factory.Register<ScoreChallenge>("ScoreChallenge");
    factory.Register<EarlyStarScoreChallenge>("EarlyStarScoreChallenge");
    factory.Register<GetFirstStarInFirstHalfOfTheDayChallenge>("GetFirstStarInFirstHalfOfTheDayChallenge");
    factory.Register<TipOnlyScoresChallenge>("TipOnlyScoresChallenge");
    factory.Register<OnlyTablesGiveScore>("OnlyTablesGiveScore");
    factory.Register<GetTipsChallenge>("GetTipsChallenge");
}
