#include "source/game/level/MorLevel.h"

#include "engine/core/KeepAlive.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/script/LuaState.h"
#include "source/cm/effects/BonusFloater.h"
#include "source/cm/effects/FloaterLayer.h"
#include "source/cm/effects/FloaterSequence.h"
#include "source/game/challenges/Challenge.h"
#include "source/game/level/CheckoutFloaterSequence.h"
#include "source/game/level/DeliverFloaterSequence.h"
#include "source/game/level/FloaterChain.h"
#include "source/game/orders/OrderBalloon.h"

using namespace QV;

namespace
{

/// A copy, in which the entry of "floaters" that it names fills the gaps.
LuaVar Complete(const LuaVar& description)
{
    const LuaVar completed = description.Copy();
    if (const LuaVar named = GetFloaterDescription(description["id"].ToString()))
        GetLuaGlobal("table")["copy_into"](completed, named, LuaVar::kUnlimitedDepth, false, false);
    return completed;
}

FloaterSequence* ShowFloater(const Level& level, const LuaVar& description)
{
    FloaterLayer* layer = level.GetFloaterLayer();
    if (!layer)
        return nullptr;

    const SmartPtr<FloaterSequence> sequence = layer->StartSequence();
    const ModifierPtr root = level.GetAnimationRoot();
    int soundCounter = 1;
    MakeSmart<BonusFloater>()->SetupFromDescription(*sequence, 0, description, root, root, &soundCounter);
    return sequence.Get();
}

} // namespace

void MorLevel::OnCashRegisterStart(Object* cashRegister)
{
    checkout = std::make_shared<CheckoutFloaterSequence>(cashRegister);
}

void MorLevel::OnCashRegisterEnd(int comboBonus)
{
    if (!checkout)
        return;

    const auto self = KeepAlive(this);
    if (Challenge* challenge = GetChallenge())
        challenge->OnCheckout(comboBonus);
    // It is closed first: the groups' scripts may start a checkout of their own meanwhile.
    if (const auto closed = std::exchange(checkout, nullptr))
        closed->Checkout(*this, comboBonus);
}

void MorLevel::BeginDeliverFloaters()
{
    deliverFloaters = std::make_shared<DeliverFloaterSequence>();
}

void MorLevel::EndDeliverFloaters()
{
    if (const auto closed = std::exchange(deliverFloaters, nullptr))
        closed->Show(*this, floaterSoundCounter);
}

FloaterSequence* MorLevel::CreateFloater(const LuaVar& description)
{
    return ShowFloater(*this, Complete(description));
}

FloaterSequence* MorLevel::CreateBonusFloater(const LuaVar& description)
{
    const LuaVar textSizes = GetFloaterDescription("checkout")["textSizes"];
    return ShowFloater(*this, WithTextSizeFor(Complete(description), textSizes, description["bonusScore"].ToInt()));
}

FloaterSequence* MorLevel::CreateTextFloater(const utf8string& textId, float x, float y)
{
    const LuaVar description = NewLuaTable();
    description["id"] = "generic";
    description["textId"] = textId;
    description["x"] = x;
    description["y"] = y;
    description["align"] = "center";
    return CreateFloater(description);
}

SmartPtr<SpriteExt> MorLevel::CreateImageBalloon(const utf8string& imageId)
{
    const auto balloon = MakeSmart<OrderBalloon>();
    balloon->AddSlot(LookUpImage(imageId));
    balloon->Update(0);
    return balloon;
}
