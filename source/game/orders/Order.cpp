#include "source/game/orders/Order.h"

#include "engine/core/Services.h"
#include "engine/script/LuaClass.h"
#include "engine/script/ObjectFactory.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/level/MorLevel.h"
#include "source/game/orders/OrderBalloon.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/tray/Tray.h"

#include <algorithm>
#include <set>

using namespace QV;

namespace
{

/// Names without "#" are taken on trust.
bool MayBeOrdered(const utf8string& name)
{
    const MorLevel* level = GetCurrentMorLevel();
    return !name.StartsWith("#") || (level && level->IsValidProduct(name, false));
}

void CountHotProducts(const std::vector<utf8string>& names)
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player || !player->GetTrophyManager())
        return;

    for (const utf8string& name : names)
    {
        if (Tray::GetProductSetting(name, "hot"))
            player->GetGameStatistics().IncrementHotProductsServed();
    }
}

} // namespace

Order::Order()
{
    SetLuaClass("Order");
}

std::shared_ptr<Order> Order::Create(const LuaVar& description)
{
    ObjectFactory* factory = GetServices().objectFactory;
    if (!factory)
        return nullptr;

    if (description.IsTable() && !description.GetField("class"))
        description.SetField("class", "Order");
    return factory->CreateSharedObject<Order>(description.Get("class", "Order"), description);
}

void Order::RegisterLuaClass(LuaState* state)
{
    LuaClass<Order, LuaObject>(state, "Order")
        .Getter("currentStep", &Order::GetCurrentStep)
        .Getter("allDeliveredProductNames", &Order::GetAllDeliveredProductNames)
        .Method("countProduct", &Order::CountProduct)
        .Method("deliver", &Order::Deliver)
        .Method("countItemsToDeliver", &Order::CountItemsToDeliver);
}

void Order::Setup(const LuaVar& description)
{
    description.Read("step", currentStep);

    if (const LuaVar courses = description.GetField("steps"); courses.IsTable())
    {
        for (const auto& [key, course] : courses)
            AddStepFromDescription(course);
        return;
    }
    const LuaVar items = description.GetField("items");
    AddStepFromDescription(items.IsTable() ? items : description);
}

void Order::AddStepFromDescription(const LuaVar& description)
{
    if (description.IsString())
    {
        AddStep().AddProduct(description.ToString());
        return;
    }

    auto step = std::make_shared<Step>();
    for (const auto& [key, name] : description)
    {
        if (key.IsNumber() && name.IsString() && MayBeOrdered(name.ToString()))
            step->AddProduct(name.ToString());
    }
    if (step->GetNumProductsLeft() > 0)
        steps.push_back(std::move(step));
}

Step& Order::AddStep()
{
    return *steps.emplace_back(std::make_shared<Step>());
}

void Order::InsertStep(std::shared_ptr<Step> step, int index)
{
    if (step)
        steps.insert(steps.begin() + std::clamp(index, 0, GetStepCount()), std::move(step));
}

Step* Order::GetStep(int index) const
{
    return index >= 0 && index < GetStepCount() ? steps[index].get() : nullptr;
}

void Order::CopyCurrentStepFrom(const Order& other)
{
    Step* step = GetCurrentStep();
    const Step* source = other.GetStep(currentStep);
    if (!step || !source)
        return;

    Step::Items replacement = source->productNames;
    replacement.resize(std::min(replacement.size(), step->productNames.size()));
    step->productNames = std::move(replacement);
}

int Order::CountProduct(const utf8string& name) const
{
    int count = 0;
    for (const auto& step : steps)
        count += step->CountProduct(name);
    return count;
}

int Order::CountDeliveredProducts() const
{
    return static_cast<int>(GetAllDeliveredProductNames().size());
}

std::vector<utf8string> Order::GetAllDeliveredProductNames() const
{
    std::vector<utf8string> names;
    for (const auto& step : steps)
    {
        for (const OrderItem& item : step->deliveredProductNames)
            names.push_back(item.name);
    }
    return names;
}

int Order::CountItemsToDeliver(const Tray* tray) const
{
    const Step* step = GetCurrentStep();
    if (!step || !tray)
        return 0;

    std::multiset<utf8string> carried;
    for (const Tray::Product& product : tray->GetProducts())
        carried.insert(product->GetName());

    int count = 0;
    for (const OrderItem& item : step->productNames)
        count += carried.extract(item.name) ? 1 : 0;
    return count;
}

Order::Delivery Order::TakeFromTray(const LuaVar& group, Tray* tray, bool skipBlockedSlots)
{
    // Every match runs a script, which may change the tray and drop this order.
    const std::shared_ptr<Order> self = SharedFrom(this);
    const std::shared_ptr<Step> step = SharedFrom(GetCurrentStep());
    if (!step || !tray)
        return {};

    Delivery delivery;
    for (const Tray::Product& product : Tray::ProductList(tray->GetProducts()))
    {
        if (skipBlockedSlots && product->GetTag() == ProductTag::Blocked)
            continue;

        OrderItem item = step->DeliverProduct(product->GetName(), true);
        if (item.name.empty())
            continue;
        delivery.products.push_back(product);
        delivery.names.push_back(product->GetName());
        delivery.items.push_back(std::move(item));
    }

    CountHotProducts(delivery.names);
    if (Level* level = GetCurrentLevel())
        delivery.handled = level->CallHook("onDeliver", this, group, delivery.names).Equals(true);
    return delivery;
}

Order::Delivery Order::DeliverProducts(const LuaVar& group, Tray* tray)
{
    return TakeFromTray(group, tray, true);
}

LuaVar Order::Deliver(const LuaVar& group, Tray* tray)
{
    LuaState* state = GetLuaTable().GetState();
    const SmartPtr<Tray> heldTray(tray);
    const Delivery delivery = TakeFromTray(group, tray, false);
    if (delivery.products.empty())
        return LuaVar(state);

    if (!delivery.handled)
    {
        const CustomerGroup* receiver = group.ToObject<CustomerGroup>();
        tray->ThrowProductsTo(delivery.products, receiver ? receiver->GetOverheadObject() : nullptr);
    }
    return LuaVar(state, delivery.names);
}

SmartPtr<OrderBalloon> Order::CreateBalloon(int maxHorizontalSlotCount, int maxSlotCount, bool playSound) const
{
    if (playSound)
        PlaySample("customer_orders:sound");

    auto balloon = MakeSmart<OrderBalloon>(maxHorizontalSlotCount, maxSlotCount);
    if (const Step* step = GetCurrentStep())
    {
        balloon->SetItems(*step);
        balloon->Update(step->GetNumProductsLeft());
    }
    return balloon;
}

SmartPtr<SpriteExt> Order::CreateOverhead(int slotsPerRow, int maxSlots, bool playSound)
{
    const Step* step = GetCurrentStep();
    if (!step || step->GetNumProductsLeft() == 0)
        return nullptr;
    return CreateBalloon(slotsPerRow, maxSlots, playSound);
}
