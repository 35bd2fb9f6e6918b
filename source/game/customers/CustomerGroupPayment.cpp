#include "source/game/customers/CustomerGroup.h"

#include "engine/core/Numeric.h"
#include "engine/core/text/Format.h"
#include "source/cm/progress/Player.h"
#include "source/game/challenges/Challenge.h"
#include "source/game/customers/Customer.h"
#include "source/game/furniture/CustomerGroupHandler.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/CheckoutFloaterSequence.h"
#include "source/game/level/MorLevel.h"
#include "source/game/orders/Order.h"
#include "source/game/orders/OrderBalloon.h"
#include "source/game/tray/Tray.h"

using namespace QV;

namespace
{

constexpr int PayIconMargin = 64;

int SumProductTips(const Order* order)
{
    int sum = 0;
    if (order)
    {
        for (const utf8string& product : order->GetAllDeliveredProductNames())
            sum += CustomerGroup::CalculateProductTip(product);
    }
    return sum;
}

} // namespace

int CustomerGroup::CalculateTipScore(const utf8string& key) const
{
    const int extra = mood >= Mood::Normal ? CalcMainValueI(key + Mood::Names[mood], 0) : 0;
    return CalcMainValueI(key, 0) + extra;
}

int CustomerGroup::CalculateProductTip(const utf8string& product)
{
    return Tray::GetProductSetting(product, "productTip").ToInt();
}

int CustomerGroup::CalculateMoney() const
{
    if (!order)
        return 0;

    const int byMood = CalcMainValueI(utf8string("moneyPerProduct") + Mood::Names[mood], 0);
    return GetLuaTable().Get("moneyPerProduct", byMood) * order->CountDeliveredProducts();
}

int CustomerGroup::CalculateTip() const
{
    const utf8string& tipPlace = GetTable() && !GetTable()->place.empty() ? GetTable()->place : place;
    return Truncate(static_cast<float>(CalculateTipScore("tip")) * CalcMainValue(tipPlace + "TipMultiplier", 1));
}

void CustomerGroup::HandleCustomerPay()
{
    const SmartPtr<CustomerGroup> self(this);
    const SmartPtr<MorLevel> level = GetCurrentMorLevel();
    const int tip = CalculateTip();
    const int total = CalculateMoney() + tip;

    const bool paysAlone = level && !level->GetCheckout();
    if (paysAlone)
        level->OnCashRegisterStart(nullptr);

    if (total == 0 || !level)
    {
        LeaveSatisfied();
    }
    else
    {
        const int productTips = SumProductTips(order.get());
        level->GetCheckout()->AddPayment(this, paysForOrder ? total : 0, productTips);
        if (Challenge* challenge = GetCurrentChallenge())
            challenge->OnTip(tip + productTips);
    }

    if (paysAlone)
        level->OnCashRegisterEnd(0);
}

SmartPtr<SpriteExt> CustomerGroup::CreateTipIcon(int /*forMood*/)
{
    const Player* player = GetCurrentPlayer();

    auto balloon = MakeSmart<OrderBalloon>(1);
    balloon->AddSlot(nullptr)->SetImageById(Format("pay_icon:room%d_icons", player ? player->GetEpisode() : 1));
    balloon->marginX = PayIconMargin;
    balloon->marginY = PayIconMargin;
    balloon->Update(1);
    return balloon;
}

void CustomerGroup::RefreshPayAppearance()
{
    if (state != CustomerGroupState::Paying)
        return;

    if (const SmartPtr<Customer> main = GetMain())
        main->ShowOverhead(CreateTipIcon(mood).Get());
    if (CustomerGroupHandler* handler = GetPlaceHandler())
        handler->PlayPayAnimation(*this);
    if (CustomerGroupHandler* handler = GetCounterHandler())
        handler->PlayPayAnimation(*this);
}
