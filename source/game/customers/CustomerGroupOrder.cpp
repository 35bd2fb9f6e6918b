#include "source/game/customers/CustomerGroup.h"

#include "engine/core/Rand.h"
#include "engine/core/text/Format.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/progress/Player.h"
#include "source/cm/tasks/Task.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/challenges/Challenge.h"
#include "source/game/customers/Customer.h"
#include "source/game/furniture/CustomerGroupHandler.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/DeliverFloaterSequence.h"
#include "source/game/level/MorLevel.h"
#include "source/game/orders/Order.h"
#include "source/game/orders/OrderBalloon.h"
#include "source/game/tray/Tray.h"

#include <algorithm>

using namespace QV;
namespace State = CustomerGroupState;

namespace
{

/// The one episode whose two-step treatment counts as a single order.
constexpr int BathEpisode = 2;

/// Nil without a level, so that every key reads as missing.
LuaVar GetLevelScript()
{
    const Level* level = GetCurrentLevel();
    return level ? level->GetLuaTable() : LuaVar();
}

/// The first of "#singleclick8-a" to "-z" that the level can make, or else the last.
utf8string FindMenuProduct()
{
    const MorLevel* level = GetCurrentMorLevel();
    for (char letter = 'a';; ++letter)
    {
        utf8string name = Format("#singleclick8-%c", letter);
        if (letter == 'z' || (level && level->IsValidProduct(name, true)))
            return name;
    }
}

bool IsMenuStep(const Step& step)
{
    return !step.deliveredProductNames.empty() && step.deliveredProductNames.front().name.StartsWith("#menu");
}

/// That of the last item which gives any, not the largest.
int GetHappiness(const Step::Items& items)
{
    const auto happy =
        std::find_if(items.rbegin(), items.rend(), [](const OrderItem& item) { return item.increaseHappiness > 0; });
    return happy == items.rend() ? 0 : happy->increaseHappiness;
}

void CountProductChoices(const utf8string& product)
{
    for (const auto& [key, value] : Tray::GetProductSetting(product, "productChoiceGroup"))
    {
        const utf8string group = value.ToString();
        if (Player* player = GetCurrentPlayer())
            player->AddProductCount(ClampToEpisodeCount(player->GetEpisode()), group, 1);
        if (MorLevel* level = GetCurrentMorLevel())
            level->CheckProductGroupUnlocks(group);
    }
}

DeliverFloaterSequence* GetOpenBonuses()
{
    const MorLevel* level = GetCurrentMorLevel();
    return level ? level->GetDeliverFloaters() : nullptr;
}

} // namespace

// The order

Step* CustomerGroup::GetCurrentStep() const
{
    return order ? order->GetCurrentStep() : nullptr;
}

int CustomerGroup::GetProductHappiness(const utf8string& product)
{
    return Tray::GetProductSetting(product, "increaseHappiness").ToInt();
}

void CustomerGroup::SetOrder(std::shared_ptr<Order> newOrder)
{
    order = std::move(newOrder);
    if (!order)
        return;

    for (const auto& step : order->GetSteps())
    {
        for (OrderItem& item : step->productNames)
            item.increaseHappiness = GetProductHappiness(item.name);
    }
}

std::shared_ptr<Order> CustomerGroup::RequestOrder()
{
    const LuaVar size = GetLuaField("orderSize");
    const LuaVar steps = GetLuaField("orderSteps");
    return Order::Create(GetLevelScript().CallMethod("generateOrderDescription", size, steps, this));
}

bool CustomerGroup::WantsMenuFirst() const
{
    return HasTable() && GetLuaField("firstOrderMenu");
}

void CustomerGroup::GenerateOrder()
{
    SetOrder(RequestOrder());
    if (!order || !WantsMenuFirst())
        return;

    auto menuStep = std::make_shared<Step>();
    const utf8string menu = FindMenuProduct();
    for (int index = 0; index < GetCustomerCount(); ++index)
        menuStep->AddProduct(menu);
    order->InsertStep(std::move(menuStep), 0);
}

void CustomerGroup::CreateOrder()
{
    if (WantsMenuFirst())
        return;
    if (const std::shared_ptr<Order> alternative = RequestOrder(); alternative && order)
        order->CopyCurrentStepFrom(*alternative);
}

LuaVar CustomerGroup::GetCustomerProductSettings(const Customer* customer) const
{
    const Step* step = GetCurrentStep();
    const std::vector<SmartPtr<Customer>> living = GetCustomers();
    const auto found = std::find(living.begin(), living.end(), customer);
    if (!step || step->GetNumProducts() == 0 || found == living.end())
        return {};

    const OrderItem& item = step->originalProductNames[(found - living.begin()) % step->GetNumProducts()];
    return GetLevelScript().GetField("productSettings").GetField(item.name);
}

// The balloon

int CustomerGroup::OrderMaxHorizontalSlotCount() const
{
    const int usual =
        GetTable() ? GetTable()->orderMaxHorizontalSlotCount : OrderBalloon::DefaultMaxHorizontalSlotCount;
    return GetLuaTable().Get("orderMaxHorizontalSlotCount", usual);
}

void CustomerGroup::CreateOrderBalloon(bool playSound)
{
    const SmartPtr<Object> owner = GetOverheadObject();
    if (!order || !owner)
        return;

    orderBalloon = order->CreateBalloon(OrderMaxHorizontalSlotCount(), OrderBalloon::DefaultMaxSlotCount, playSound);
    owner->ShowOverhead(orderBalloon.Get(), place == Table::DefaultPlace ? GetTable() : nullptr);
}

void CustomerGroup::RemoveOrderBalloon(bool animated)
{
    quickBonusTimer.active = false;

    const SmartPtr<OrderBalloon> balloon = std::exchange(orderBalloon, nullptr);
    if (!balloon)
        return;
    if (Object* owner = GetOverheadObject(); owner && owner->GetOverhead() == balloon.Get())
        owner->RemoveOverhead(animated);
    else
        SpriteExt::RemoveOverheadNode(balloon.Get(), animated);
}

void CustomerGroup::HighlightOrderBalloon()
{
    if (orderBalloon)
        orderBalloon->BlinkSlots();
}

// Delivery

bool CustomerGroup::OnCustomerWorkStart(Task* /*task*/)
{
    if (MorLevel* level = GetCurrentMorLevel(); level && state != State::WaitingForTableClick)
        level->BeginDeliverFloaters();
    return true;
}

void CustomerGroup::OnCustomerWorkFinish(Task* task)
{
    if (state == State::WaitingForTableClick)
        SetState(State::LookingForCounterPositionToPay);
    else
        DeliverProductsFromTray(task, {});
}

bool CustomerGroup::DeliverProductsFromTray(Task* task, const utf8string& productName)
{
    const SmartPtr<CustomerGroup> self(this);

    int count = 0;
    if (IsInState({State::Ordering, State::OrderingMenu}))
    {
        std::vector<utf8string> taken;
        if (Step* step = GetCurrentStep(); step && step->GetNumProductsLeft() > 0)
        {
            if (productName.empty())
                taken = TakeProductsFromTray(task);
            count = productName.empty() ? static_cast<int>(taken.size()) : step->RemoveProduct(productName, true);
        }
        DeliverProducts(count);
        std::ranges::for_each(taken, CountProductChoices);
    }

    if (MorLevel* level = GetCurrentMorLevel())
        level->EndDeliverFloaters();
    return count > 0;
}

std::vector<utf8string> CustomerGroup::TakeProductsFromTray(Task* task)
{
    const MorLevel* level = GetCurrentMorLevel();
    const SmartPtr<Object> worker = task ? task->GetActorAs<Object>() : nullptr;
    const SmartPtr<Tray> tray = level ? level->FindTrayFor(worker.Get()) : nullptr;

    const Order::Delivery delivery = order->DeliverProducts(GetLuaTable(), tray.Get());
    if (delivery.products.empty())
    {
        ReactToWrongDelivery(task);
        return {};
    }

    if (!delivery.handled)
        tray->ThrowProductsTo(delivery.products, GetOverheadObject());
    for (const OrderItem& item : delivery.items)
    {
        if (Challenge* challenge = GetCurrentChallenge())
            challenge->OnProductServed(this, GetTraits(), item.name);
    }
    if (Challenge* challenge = GetCurrentChallenge())
        challenge->OnTrayDeliveryDone(this);
    return delivery.names;
}

void CustomerGroup::ReactToWrongDelivery(Task* task)
{
    // A worker who has more to do was only passing by.
    TaskSystem* tasks = GetCurrentTaskSystem();
    if (task && tasks && !tasks->HasAnyTaskFor(task->GetActor()) && GetMain())
        GetMain()->CallHook("doWrongAnimation", task);
}

void CustomerGroup::DeliverProducts(int count)
{
    const SmartPtr<CustomerGroup> self(this);
    if (Level* level = GetCurrentLevel())
        level->OnSuccessfulSequence("deliver to customer");

    const std::shared_ptr<Step> step = SharedFrom(GetCurrentStep());
    if (!step)
        return;

    const int happiness = GetHappiness(step->newlyDeliveredItems);
    step->ClearJustDelivered();
    if (happiness > 0)
    {
        RewardDelivery(happiness);
        RefreshHearts();
    }

    if (step->GetNumProductsLeft() > 0)
        CreateOrderBalloon(false);
    else
        CompleteDelivery(count, *step);
}

void CustomerGroup::CompleteDelivery(int count, const Step& step)
{
    // Being served stops the timer and may move on to the next step.
    const bool quick = quickBonusTimer.IsRunning() && !quickBonusTimer.IsExpired();
    const bool perfect = IsPerfectServicePossible();

    if (CustomerGroupHandler* handler = GetPlaceHandler())
        handler->OnOrderServed(*this);
    if (perfect && !moodEverDropped)
        RewardDelivery(1);

    PlaySample("serve_food_to_standing_customer:sound");
    if (Challenge* challenge = GetCurrentChallenge())
        challenge->OnProductsDelivered(this, mood, place);
    AwardDeliveryBonuses(count, quick, &step);
    if (MorLevel* level = GetCurrentMorLevel())
        ++level->customerChainCount;
}

void CustomerGroup::RewardDelivery(int moodGain)
{
    if (GetMain())
        RaiseMood(moodGain);
    ResetMoodDropTimer();
}

bool CustomerGroup::IsPerfectServicePossible() const
{
    if (!order)
        return false;

    const Player* player = GetCurrentPlayer();
    const bool inBath = player && player->GetEpisode() == BathEpisode && place == "bath";
    return order->GetStepCount() == 1 || (inBath && order->GetStepCount() == 2 && order->currentStep == 0);
}

void CustomerGroup::AwardDeliveryBonuses(int count, bool quick, const Step* step)
{
    const SmartPtr<MorLevel> level = GetCurrentMorLevel();
    if (!GetOpenBonuses())
        return;

    if (count > 1 && step && count >= step->GetNumProducts())
    {
        const int perProduct = level->CalcValueI("moneyFullOrderAtOncePerProduct");
        GetOpenBonuses()->AddFullOrderBonus(this, perProduct, step->GetNumProducts());
        if (Challenge* challenge = GetCurrentChallenge())
            challenge->OnFullOrderAtOnce(count);
    }
    if (const int chain = level->customerChainCount + 1; chain > 1 && GetOpenBonuses())
    {
        const int amount = level->CalcValueI("moneyCustomerChain" + IntToString(chain));
        GetOpenBonuses()->AddCustomerChainBonus(this, amount, chain);
        if (Challenge* challenge = GetCurrentChallenge())
            challenge->OnCustomerChain(chain);
    }
    if (CustomerGroupHandler* handler = GetPlaceHandler())
        handler->HandleQuickBonus(*this, quick);
}

void CustomerGroup::AwardQuickBonus(bool inTime)
{
    if (inTime && !GetOpenBonuses())
        return;

    const int amount = inTime && quickBonus ? CalcMainValueI("quickBonus", 0) : 0;
    if (amount > 0)
        GetOpenBonuses()->AddQuickBonus(this, amount);
    if (Challenge* challenge = GetCurrentChallenge())
        challenge->OnQuickBonus(amount > 0);
}

// From course to course

void CustomerGroup::OnOrderServed()
{
    const bool isLastStep = !order || !order->HasNextStep();
    if (!isLastStep || !GetLuaField("skipThinkAfterFirstStep"))
    {
        SetState(State::Eating);
        return;
    }

    const SmartPtr<CustomerGroup> self(this);
    PlayFinishedEatingSound();
    SetState(State::LookingForCounterPositionToPay);
    RemoveOrderBalloon(true);
}

void CustomerGroup::OnStepDone()
{
    const SmartPtr<CustomerGroup> self(this);

    if (!AdvanceToNextStep())
    {
        PlayFinishedEatingSound();
        const bool waitsForClick = HasTable() && GetLevelScript().GetField("clickTableToPay").Equals(true);
        SetState(waitsForClick ? State::WaitingForTableClick : State::LookingForCounterPositionToPay);
    }
    else if (SkipsThinking())
    {
        SetState(State::Ordering);
        ShowBathHint();
    }
    else
    {
        SetState(State::Thinking);
    }
}

bool CustomerGroup::AdvanceToNextStep()
{
    GetLevelScript().CallMethod("onCustomerGroupStepDone", GetCurrentStep(), this);
    if (!order || !order->HasNextStep())
        return false;

    // An unhappy group gives up its remaining courses, but nobody leaves after only the menu.
    const bool hadOnlyTheMenu = order->currentStep == 0 && IsMenuStep(*order->GetCurrentStep());
    if (mood < Mood::Normal && !hadOnlyTheMenu)
        return false;

    const std::shared_ptr<Order> current = order;
    if (const SmartPtr<Table> seat = table.Lock())
        seat->SetPlateState(PlateState::Occupied);
    ++current->currentStep;
    return true;
}

bool CustomerGroup::SkipsThinking() const
{
    return (GetTable() && GetTable()->skipThink) || GetLuaField("skipThinkAfterFirstStep");
}

void CustomerGroup::PlayFinishedEatingSound() const
{
    PlaySampleAtNode(GetMain(), GetTableScript().Get("onDoneEatingSound", "customer_finished_eating"));
}

void CustomerGroup::PlayConsumeAnimations()
{
    const LuaVar tableScript = GetTableScript();
    const utf8string prefix = tableScript.Get("consumeAnimationPrefix", "");

    Animation clip({}, Animation::Endless);
    clip.playbackType = Animation::ParsePlaybackType(tableScript.Get("orderAnimationPlayMode", ""));
    for (const auto& customer : GetCustomers())
    {
        utf8string name = GetRandom().NextInt(2) == 0 ? "eat" : "drink";
        GetLevelScript().Read("defaultConsumeAnimation", name);
        GetCustomerProductSettings(customer.Get()).Read("consumeAnimation", name);

        clip.name = prefix + name;
        clip.frameTime = customer->CalcValueI("consumeFrameTime", Animation::DefaultFrameTime);
        customer->PlayAnimation(clip);
    }
}
