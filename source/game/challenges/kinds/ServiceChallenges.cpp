// Goals about whom the player serves, in what mood and how fast. A serving is a completed step of an order.

#include "source/game/challenges/kinds/KindHelpers.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/level/MorLevel.h"

#include <map>

using namespace QV;

namespace
{

/// Exactly the goal's number of servings go to groups in a bad mood.
class ServeAngryTotalChallenge : public Challenge
{
public:
    ServeAngryTotalChallenge() : Challenge({.avoidance = true}) {}

    bool IsGoalReached() const override { return progress == goal; }

    void OnProductsDelivered(CustomerGroup*, int mood, const utf8string&) override
    {
        if (mood > Mood::Annoyed)
            return;
        if (progress >= goal)
            Fail(0);
        AddProgress();
    }
};

class ServeEcstaticTotalChallenge : public Challenge
{
    void OnProductsDelivered(CustomerGroup*, int mood, const utf8string&) override
    {
        if (mood == Mood::Ecstatic)
            AddProgress();
    }
};

class ServeEcstaticTablesChallenge : public Challenge
{
    void OnProductsDelivered(CustomerGroup*, int mood, const utf8string& place) override
    {
        if (mood == Mood::Ecstatic && place != CounterPlace)
            AddProgress();
    }
};

/// The entry's goal holds for each type in the level's "customerChances".
class ServeEcstaticEachTypeChallenge : public Challenge
{
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        goalPerType = goal;
        if (const Level* level = GetCurrentLevel())
            goal *= level->GetLuaTable().GetField("customerChances").CountPairs();
    }

    int GetGoal() const override { return goalPerType; }

    void OnProductsDelivered(CustomerGroup* group, int mood, const utf8string&) override
    {
        int& count = servings[group->GetTraits()];
        if (mood < Mood::Ecstatic || count >= goalPerType)
            return;
        ++count;
        AddProgress();
    }

    std::map<utf8string, int> servings;
    int goalPerType = 1;
};

/// The id names the type, here and in the next kind.
class ServeCustomerOfTypeChallenge : public Challenge
{
    void OnProductsDelivered(CustomerGroup* group, int, const utf8string&) override
    {
        if (group->GetTraits() == id)
            AddProgress();
    }
};

class ServeCustomerOfTypeInaRowChallenge : public Challenge
{
    void OnTrayDeliveryDone(CustomerGroup* group) override { SetProgress(group->GetTraits() == id ? progress + 1 : 0); }
};

/// Any sixty seconds of the shift will do.
class ServeCustomersInAMinuteChallenge : public Challenge
{
    static constexpr float WindowMs = 60'000;

    void OnProductsDelivered(CustomerGroup*, int, const utf8string&) override
    {
        if (!IsCompleted())
            servingTimes.push_back(GetShiftTime());
        RefreshProgress();
    }

    void Update(int) override
    {
        const float windowStart = GetShiftTime() - WindowMs;
        if (std::erase_if(servingTimes, [windowStart](float time) { return time < windowStart; }) > 0)
            RefreshProgress();
    }

    void UpdateProgress() override { progress = static_cast<int>(servingTimes.size()); }

    std::vector<float> servingTimes;
};

/// The goal is the longest pause in seconds, and the bar counts it down.
class ServeNextCustomerWithinSeconds : public Challenge
{
public:
    ServeNextCustomerWithinSeconds()
        : Challenge({.countGoal = false, .showsEventProgress = false, .atShiftEnd = ShiftEnd::Won})
    {
    }

private:
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        // A few ms of grace, with which the levels are tuned.
        lastServingTime = static_cast<float>(goal);
    }

    void OnProductsDelivered(CustomerGroup*, int, const utf8string&) override
    {
        if (!IsCompleted())
            lastServingTime = GetShiftTime();
        RefreshProgress();
    }

    void Update(int) override
    {
        if (IsWon())
            return;
        if (GetPauseMs() > static_cast<float>(goal) * MsPerSecond)
            Fail();
        RefreshProgress();
    }

    void UpdateProgress() override { progress = goal - Truncate(GetPauseMs()) / MsPerSecond; }
    float GetPauseMs() const { return GetShiftTime() - lastServingTime; }

    float lastServingTime = 0;
};

class DontServeForSecondsChallenge : public Challenge
{
    void OnProductsDelivered(CustomerGroup*, int, const utf8string&) override { Restart(); }
    void OnProductServed(CustomerGroup*, const utf8string&, const utf8string&) override { Restart(); }
    void Update(int) override { RefreshProgress(); }

    void UpdateProgress() override
    {
        if (!IsWon())
            progress = Truncate(GetSecondsSince(lastServingTime));
    }

    void Restart()
    {
        lastServingTime = GetShiftTime();
        UpdateProgress();
    }

    float lastServingTime = 0;
};

/// The level's script announces each wave.
class CustomerWavesChallenge : public Challenge
{
public:
    CustomerWavesChallenge() : Challenge({.countGoal = false, .threeStarsWin = true}) {}

    void OnScriptMessage(const LuaVar&) override { AddProgress(); }
};

} // namespace

void RegisterServiceChallenges(ObjectFactory& factory)
{
    factory.Register<ServeAngryTotalChallenge>("ServeAngryTotalChallenge");
    factory.Register<ServeEcstaticTotalChallenge>("ServeEcstaticTotalChallenge");
    factory.Register<ServeEcstaticTablesChallenge>("ServeEcstaticTablesChallenge");
    factory.Register<ServeEcstaticEachTypeChallenge>("ServeEcstaticEachTypeChallenge");
    factory.Register<ServeCustomerOfTypeChallenge>("ServeCustomerOfTypeChallenge");
    factory.Register<ServeCustomerOfTypeInaRowChallenge>("ServeCustomerOfTypeInaRowChallenge");
    factory.Register<ServeCustomersInAMinuteChallenge>("ServeCustomersInAMinuteChallenge");
    factory.Register<ServeNextCustomerWithinSeconds>("ServeNextCustomerWithinSeconds");
    factory.Register<DontServeForSecondsChallenge>("DontServeForSecondsChallenge");
    factory.Register<CustomerWavesChallenge>("CustomerWavesChallenge");
    // The party is all in the level's script.
    factory.Register<Challenge>("AllYouCanEatPartyChallenge");
}
