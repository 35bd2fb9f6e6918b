// Rules about how customers are treated, and changes to how they behave.

#include "engine/core/text/Format.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaState.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/world/Queue.h"
#include "source/cm/world/QueueStation.h"
#include "source/game/challenges/AlertSign.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/challenges/kinds/KindHelpers.h"
#include "source/game/challenges/kinds/NameList.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Chair.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/MorLevel.h"
#include "source/game/orders/Order.h"

using namespace QV;

namespace
{

/// A group whose script has "vip" must be served before all others, and must not leave angry.
class VIPChallenge : public Challenge
{
public:
    VIPChallenge() : Challenge(KeepTheRule) {}

private:
    static constexpr int FadeMs = 300;
    static constexpr PointF AlertOffset{37, 10};
    static constexpr int LeftAngry = 0;
    static constexpr int StoryEndsTheShift = -1;

    static bool IsVip(const CustomerGroup& group) { return group.GetLuaField("vip").ToBool(); }
    static Sprite* FindAlert(const CustomerGroup& group) { return group.GetLuaTable().Get<Sprite*>("alert", nullptr); }

    void OnGroupStateChanged(CustomerGroup* group, Order*) override
    {
        if (group->GetTable() && IsVip(*group))
            ShowAlert(*group);
    }

    void OnProductsDelivered(CustomerGroup* group, int, const utf8string&) override { HideAlert(*group); }

    void OnTrayDeliveryDone(CustomerGroup* group) override
    {
        std::erase_if(waitingVips, [](const auto& vip) { return vip.IsExpired(); });
        const utf8string textId = GetEntryText("servedWrong");
        if (waitingVips.empty() || IsVip(*group) || textId.empty())
            return;

        ShowTextAt(group->GetAnchorObject(), textId);
        Fail();
    }

    void OnGroupLeaving(CustomerGroup* group, int reason) override
    {
        HideAlert(*group);
        if (reason != LeftAngry || !IsVip(*group))
            return;

        ShowTextAt(group->GetAnchorObject(), GetEntryText("fail"));
        Fail(PlayLosingStory(*group) ? StoryEndsTheShift : UsualFailDelayMs);
    }

    static bool PlayLosingStory(const CustomerGroup& group)
    {
        const LuaVar actors = NewLuaTable();
        int number = 0;
        for (const SmartPtr<Customer>& customer : group.GetCustomers())
            actors.SetField(Format("vip%d", ++number), customer);

        TaskSystem* tasks = GetCurrentTaskSystem();
        return tasks && tasks->CreateAnimation("challengeLost", actors);
    }

    void ShowAlert(CustomerGroup& group)
    {
        if (!FindAlert(group))
        {
            Table& table = *group.GetTable();
            const AlertSign alert = AddAlertSign(table, table.GetLocalCenter() + AlertOffset);
            GetLevelAnimationRoot()->Add(
                ModifierBlink::Create(alert.glow, 0, 1, FadeMs, FadeMs, 0, 0, ChallengeBar::BlinkForever));
            group.GetLuaField("alert") = alert.sign;
        }
        FadeAlert(group, 1);
        waitingVips.emplace_back(&group);
    }

    void HideAlert(const CustomerGroup& group)
    {
        FadeAlert(group, 0);
        std::erase(waitingVips, &group);
    }

    static void FadeAlert(const CustomerGroup& group, float alpha)
    {
        if (Sprite* alert = FindAlert(group))
            GetLevelAnimationRoot()->Add(ModifierAlpha::CreateTo(alert, alpha, FadeMs));
    }

    /// A group that starts to order twice stands here twice, and both entries go together.
    std::vector<WeakPtr<CustomerGroup>> waitingVips;
};

/// Every serving takes the next number, so this is for levels whose orders have one step.
class FirstComeFirstServeChallenge : public Challenge
{
public:
    FirstComeFirstServeChallenge() : Challenge(KeepTheRule) {}

private:
    void OnGroupArrived(CustomerGroup* group) override { group->GetLuaField("challengeOrder") = arrivals++; }

    void OnProductsDelivered(CustomerGroup* group, int, const utf8string&) override
    {
        if (group->GetLuaField("challengeOrder").ToInt() != servings++)
            Fail();
    }

    int arrivals = 0;
    int servings = 0;
};

class KeepAllCustomersHappyChallenge : public Challenge
{
public:
    KeepAllCustomersHappyChallenge() : Challenge(KeepTheRule) {}

    void OnMoodChanged(int mood) override
    {
        if (mood < Mood::Normal)
            Fail();
    }
};

class StartMoodChallenge : public Challenge
{
public:
    StartMoodChallenge() : Challenge(EarnStars) {}

private:
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        entry.Read("mood", startMood);
    }

    void OnGroupArrived(CustomerGroup* group) override
    {
        group->SetMood(startMood);
        group->moodEverDropped = false;
    }

    int startMood = Mood::Happy;
};

/// A group that waits too long for its order thinks of another.
class CustomersChangeOrdersChallenge : public Challenge
{
public:
    CustomersChangeOrdersChallenge() : Challenge(EarnFirstStar) {}

private:
    static constexpr int BlinkingMs = 2000;
    static constexpr int ThinkingMs = 900;

    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        entry.Read("timeToChangeOrder", patienceMs);
    }

    void OnGroupStateChanged(CustomerGroup* group, Order*) override
    {
        GetLevelAnimationRoot()
            ->Add(ModifierDelay::Create(patienceMs))
            ->Add(ModifierFunction::CreateBound(group, &CustomerGroup::HighlightOrderBalloon))
            ->Add(ModifierDelay::Create(BlinkingMs))
            ->Add(ModifierFunction::CreateBound(group, &CustomerGroup::RemoveOrderBalloon, true))
            ->Add(ModifierDelay::Create(ThinkingMs))
            ->Add(ModifierFunction::Create(group, BindWeakly(this, &CustomersChangeOrdersChallenge::Renew, group)));
    }

    void Renew(CustomerGroup* group)
    {
        if (group->GetState() != CustomerGroupState::Ordering)
            return;

        group->CreateOrder();
        OnGroupStateChanged(group, group->GetOrder().get());
        group->CreateOrderBalloon(true);
    }

    int patienceMs = 0;
};

/// Some customers order what they must not have. The progress, for show only, counts those who have left.
class DontServeCategoryToCustomerTypeChallenge : public Challenge
{
public:
    DontServeCategoryToCustomerTypeChallenge() : Challenge(KeepTheRule) { goal = 0; }

private:
    static constexpr int DefaultFrameTime = 100;

    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        customerTypes.Read(entry["customerTypes"]);
        customerTypes.AddIfAny(id);
        forbidden.Read(entry["forbidden"]);
    }

    bool ShowsProgress() const override { return goal > 0; }

    void OnProductServed(CustomerGroup* group, const utf8string& customerType, const utf8string& product) override
    {
        if (HasFailed() || !customerTypes.Contains(customerType))
            return;

        if (forbidden.ContainsCategoryOf(product))
        {
            ShowTextAt(group->GetAnchorObject(), GetEntryText("fail"));
            PlayFailAnimation(*group);
            Fail();
        }
        else if (Step* step = group->GetCurrentStep(); step && WantsOnlyForbidden(*step))
        {
            step->DeliverAll();
        }
    }

    void OnGroupLeaving(CustomerGroup* group, int) override
    {
        if (customerTypes.Contains(group->GetTraits()))
            AddProgress();
    }

    bool WantsOnlyForbidden(const Step& step) const
    {
        return std::ranges::all_of(step.productNames,
                                   [this](const OrderItem& item) { return forbidden.ContainsCategoryOf(item.name); });
    }

    void PlayFailAnimation(const CustomerGroup& group) const
    {
        const utf8string animation = GetEntryText("failAnimation");
        const int frameTime = GetLuaTable().Get("failFrameTime", DefaultFrameTime);
        for (const SmartPtr<Customer>& customer : group.GetCustomers())
        {
            if (animation.empty() || !customer->CanPlayAnimation(animation))
                continue;
            if (Chair* chair = customer->GetChair())
                chair->StandUp();
            customer->PlayAnimationDesc(animation, 1, Animation::WhenFinished::Stay, frameTime);
        }
    }

    NameList customerTypes;
    NameList forbidden;
};

/// "disable" is {stationName = {line, ...}}, with lines counted from 1.
class LimitedQueueLinesChallenge : public Challenge
{
public:
    LimitedQueueLinesChallenge() : Challenge(EarnStars) {}

    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        const Level* level = GetCurrentLevel();
        for (const auto& [name, lines] : entry.GetField("disable"))
        {
            const QueueStation* station = level ? level->GetQueueStation(name.ToString()) : nullptr;
            if (!station || !station->GetQueue())
                continue;
            for (const auto& [key, line] : lines)
                station->GetQueue()->ClearLine(Truncate(line.ToNumber() - 1));
        }
    }
};

/// The id holds the place of the last serving, so an entry can rule one out for the first.
class AlternateTableAndCounterChallenge : public Challenge
{
public:
    AlternateTableAndCounterChallenge()
        : Challenge(
              {.avoidance = true, .showsProgress = false, .threeStarsWin = true, .atShiftEnd = ShiftEnd::FirstStar})
    {
    }

    void OnProductsDelivered(CustomerGroup* group, int, const utf8string& place) override
    {
        if (place != CounterPlace && place != TablePlace)
            return;

        if (std::exchange(id, place) == place)
        {
            ShowTextAt(group->GetAnchorObject(), GetEntryText("fail"));
            Fail();
        }
        else if (ChallengeBar* bar = GetCurrentChallengeBar(); bar && !HasFailed())
        {
            bar->SetIcon("bonus_challenge_first_help_" + place + ":" + GetCurrentLevel()->GetDefaultSection());
        }
    }
};

class ServeFullOrderOnlyChallenge : public Challenge
{
public:
    ServeFullOrderOnlyChallenge() : Challenge(KeepTheRule) {}

    void OnTrayDeliveryDone(CustomerGroup* group) override
    {
        if (const Step* step = group->GetCurrentStep(); step && step->GetNumProductsLeft() > 0)
            Fail();
    }
};

} // namespace

void RegisterCustomerRuleChallenges(ObjectFactory& factory)
{
    factory.Register<VIPChallenge>("VIPChallenge");
    factory.Register<FirstComeFirstServeChallenge>("FirstComeFirstServeChallenge");
    factory.Register<KeepAllCustomersHappyChallenge>("KeepAllCustomersHappyChallenge");
    factory.Register<StartMoodChallenge>("StartMoodChallenge");
    factory.Register<CustomersChangeOrdersChallenge>("CustomersChangeOrdersChallenge");
    factory.Register<DontServeCategoryToCustomerTypeChallenge>("DontServeCategoryToCustomerTypeChallenge");
    factory.Register<LimitedQueueLinesChallenge>("LimitedQueueLinesChallenge");
    factory.Register<AlternateTableAndCounterChallenge>("AlternateTableAndCounterChallenge");
    factory.Register<ServeFullOrderOnlyChallenge>("ServeFullOrderOnlyChallenge");
}
