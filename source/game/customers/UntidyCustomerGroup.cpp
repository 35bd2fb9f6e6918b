#include "source/game/customers/UntidyCustomerGroup.h"

#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/game/customers/Customer.h"
#include "source/game/furniture/Chair.h"
#include "source/game/furniture/Table.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/objects/DropperObject.h"
#include "source/game/orders/Order.h"

using namespace QV;
namespace State = CustomerGroupState;

namespace
{

/// Null for a product that nobody plays with, and when the level lacks its dropper.
DropperObject* FindFakeCustomerFor(const utf8string& product)
{
    static constexpr struct
    {
        const char* productPrefix;
        const char* name;
    } fakeCustomers[] = {{"#restock1", "fakeCustomer1"}, {"#restock2", "fakeCustomer2"}};

    const Level* level = GetCurrentLevel();
    for (const auto& [productPrefix, name] : fakeCustomers)
    {
        if (level && product.StartsWith(productPrefix))
            return dynamic_cast<DropperObject*>(level->GetSpriteExt(name));
    }
    return nullptr;
}

} // namespace

UntidyCustomerGroup::UntidyCustomerGroup()
{
    SetLuaClass("UntidyCustomerGroup");
}

void UntidyCustomerGroup::RegisterLuaClass(LuaState* state)
{
    LuaClass<UntidyCustomerGroup, CustomerGroup>(state, "UntidyCustomerGroup");
}

void UntidyCustomerGroup::OnOrderServed()
{
    SetState(State::Playing);
}

void UntidyCustomerGroup::EnterState(const utf8string& newState)
{
    CustomerGroup::EnterState(newState);
    if (newState == State::Playing)
        StartPlaying();
}

void UntidyCustomerGroup::UpdateState(int ms)
{
    // A dropper that a script has removed will never report back.
    if (GetState() == State::Playing && fakeCustomer.IsExpired())
        OnDropDone();
    else
        CustomerGroup::UpdateState(ms);
}

void UntidyCustomerGroup::OnStateLeave(const utf8string& oldState)
{
    CustomerGroup::OnStateLeave(oldState);

    if (oldState == State::Playing)
    {
        moodDropEnabled = true;
        if (const SpriteExt* fake = fakeCustomer.Get())
            fake->CallHook("ForceStop");
    }
    else if (oldState == State::Ordering && GetTable())
    {
        GetTable()->GetLuaField("additionalHighlight").SetNil();
    }
}

void UntidyCustomerGroup::ChooseFakeCustomer()
{
    fakeCustomer.Reset();
    if (!GetOrder())
        return;

    for (const auto& step : GetOrder()->GetSteps())
    {
        for (const OrderItem& item : step->originalProductNames)
        {
            if (DropperObject* fake = FindFakeCustomerFor(item.name))
            {
                fake->SetDropProductName("button" + item.name);
                fakeCustomer = fake;
            }
        }
    }
}

void UntidyCustomerGroup::StartPlaying()
{
    RemoveOrderBalloon(true);
    ChooseFakeCustomer();
    const SmartPtr<DropperObject> fake = fakeCustomer.Lock();
    if (!fake)
    {
        SetState(State::LookingForCounterPositionToPay);
        return;
    }

    fake->ClearGroups();
    fake->AddGroup(this);
    moodDropEnabled = false;
    SwapMainFor(*fake);
    StandMainUp();
    // The droppers' scripts spell it so.
    fake->CallHook("ForceStar");
}

void UntidyCustomerGroup::SwapMainFor(SpriteExt& fake)
{
    if (const SmartPtr<Customer> main = GetMain())
    {
        if (const Chair* chair = main->GetChair())
            fake.SetLocation(chair->GetX(), chair->GetY());
        fake.SetAppearance("gender", main->GetGender());
        fake.SetDefaultSection(main->defaultSection);
        fake.SetBaseAnimation(main->GetBaseAnimation());
        main->SetVisible(false);
    }
    fake.SetVisible(true);
}

void UntidyCustomerGroup::OnDropDone()
{
    if (GetState() != State::Playing)
        return;

    const SmartPtr<CustomerGroup> self(this);
    SpriteExt* fake = fakeCustomer.Get();
    if (fake)
        fake->SetVisible(false);
    if (Customer* main = GetMain())
    {
        if (fake)
            main->SetLocation(fake->GetX(), fake->GetY());
        main->SetVisible(true);
    }
    SetState(State::LookingForCounterPositionToPay);
    ShowDropperKidTip();
}

void UntidyCustomerGroup::ShowDropperKidTip()
{
    if (Customer* main = GetMain())
        ShowTipOnce("STATION_DROPPER_KID_TIP", main, HintDialogDescription::Pointer::Auto);
}
