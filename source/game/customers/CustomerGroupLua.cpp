#include "source/game/customers/CustomerGroup.h"

#include "engine/script/LuaClass.h"
#include "source/cm/effects/FountainCoin.h"
#include "source/cm/level/Level.h"
#include "source/cm/tasks/Task.h"
#include "source/game/customers/Customer.h"
#include "source/game/furniture/Table.h"
#include "source/game/orders/Order.h"

using namespace QV;

namespace
{

void PlayAnimation(CustomerGroup& group, const LuaVar& description)
{
    group.PlayAnimationOnCustomers(Animation(description), description.Get("frameTime", ""));
}

void StopEatingSound(CustomerGroup& group)
{
    if (Customer* main = group.GetMain())
        main->StopLoopSample();
}

void ModifyOverheadPosition(CustomerGroup& group, const LuaVar& position)
{
    if (Table* table = group.GetTable())
        table->SetOverheadY(position.Get("y", -1.0f));
}

} // namespace

void CustomerGroup::RegisterLuaClass(LuaState* state)
{
    using Group = CustomerGroup;
    LuaClass<Group, GameNode>(state, "CustomerGroup")
        .SkipSetupKeys({"customers"})
        .Property("order", &Group::GetOrder, &Group::SetOrderFromLua)
        .Property("mood", &Group::GetMood, &Group::SetMood)
        .Property("state", &Group::GetState, &Group::SetState)
        .Property("table", &Group::GetTable, &Group::SetTableFromLua)
        .Property("checkoutQueueStationName", &Group::checkoutQueueStationName)
        .Property("skipRegister", &Group::skipRegister)
        .Property("skipCounter", &Group::skipCounter)
        .Property("place", &Group::place)
        .Property("isBlockingForShiftFinish", &Group::isBlockingForShiftFinish)
        .Getter("main", &Group::GetMain)
        .Getter("moodTimer", [](Group& group) { return &group.moodTimer; })
        .Getter("stateTimer", [](Group& group) { return &group.stateTimer; })
        .Getter("overheadObject", &Group::GetOverheadObject)
        .Getter("tablePlace", &Group::GetTablePlace)
        .Setter("moodDropEnabled", &Group::moodDropEnabled)
        .Setter("moodForceShow", &Group::moodForceShow)
        .Setter("maySwitchFromDirtyTable", &Group::maySwitchFromDirtyTable)
        .Method("addCustomer", &Group::AddCustomer)
        .Method("onStateEnter", &Group::OnStateEnter)
        .Method("onStateLeave", &Group::OnStateLeave)
        .Method("onInitialized", &Group::Arrive)
        .Method("leave", &Group::Leave)
        .Method("handleCustomerPay", &Group::HandleCustomerPay)
        .Method("calculateTipScore", &Group::CalculateTipScore)
        .Method("resetMoodDropTimer", &Group::ResetMoodDropTimer)
        .Method("playAnimation", &PlayAnimation)
        .Method("doThinkingAppearance", &Group::ShowThinking)
        .Method("isMoodDropping", &Group::CanMoodDrop)
        .Method("cancelWalkToTable", &Group::CancelWalkToTable)
        .Method("finishBeingEntertained", &Group::FinishBeingEntertained)
        .Method("createFloatingHeart", &Group::CreateFloatingHeart)
        .Method("createCoinWithTrail",
                [](Group&, GameNode* target, const LuaVar& options) { ThrowFountainCoin(target, options, true); })
        .Method("setMoodEverDropped", [](Group& group, bool dropped) { group.moodEverDropped = dropped; })
        .Method("createOrderOverhead", &Group::CreateOrderBalloon)
        .Method("resolveHandler", &Group::ResolveHandler)
        .Method("onWorkFinish", &Group::OnCustomerWorkFinish)
        .Method("onDoneEating", &Group::OnDoneEating)
        .Method("stopEatingSound", &StopEatingSound)
        .Method("deliverProductsFromTray", &Group::DeliverProductsFromTray)
        .Method("modifyOverheadPosition", &ModifyOverheadPosition);
}

void CustomerGroup::SetOrderFromLua(const LuaVar& value)
{
    if (Order* existing = value.ToObject<Order>())
    {
        SetOrder(SharedFrom(existing));
    }
    else if (value.IsTable())
    {
        SetOrder(Order::Create(value));
    }
    else if (value.IsString())
    {
        auto single = std::make_shared<Order>();
        single->AddStepFromDescription(value);
        SetOrder(std::move(single));
    }
}

void CustomerGroup::SetTableFromLua(const LuaVar& value)
{
    const Level* level = GetCurrentLevel();
    Table* named = level && value.IsString() ? level->FindInGameLayer<Table>(value.ToString()) : nullptr;
    if (Table* chosen = named ? named : value.ToObject<Table>())
        AssignTable(chosen);
}
