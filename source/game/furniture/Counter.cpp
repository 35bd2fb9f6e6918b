#include "source/game/furniture/Counter.h"

#include "engine/core/text/Format.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "source/cm/effects/TweenEffects.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/Queue.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/QueueFront.h"

#include <algorithm>

namespace
{
/// The tags of tip sprites and bags, which the scripts read too.
constexpr int InactiveTag = 0;
constexpr int ShownTag = 1;

/// For the tip classes from 1.
constexpr std::array<const char*, 3> TipSparkles = {"tipLowSparkle", "tipMediumSparkle", "tipHighSparkle"};

constexpr int BagFadeMs = 850;
constexpr int BagSparkleCount = 20;
constexpr float BagSparkleDepth = 20;

void RestartSparkle(QV::ParticleEffect& sparkle, int tipClass, int mood)
{
    sparkle.Stop();
    if (tipClass >= 1 && tipClass <= std::ssize(TipSparkles))
        sparkle.SetEmitter(TipSparkles[tipClass - 1]);
    if (mood >= Mood::Normal)
        sparkle.Start();
}

void ShowTip(SpriteExt& sprite, int tipClass, int mood)
{
    sprite.SetDefaultSection("ui");
    sprite.SetBaseAnimation("tip" + QV::IntToString(tipClass));
    // The two worst moods share a frame.
    sprite.SetFrame(std::max(mood - Mood::Annoyed, 0));
    sprite.SetAlpha(1);
    sprite.SetTag(ShownTag);

    if (QV::ParticleEffect* sparkle = sprite.GetEffect())
        RestartSparkle(*sparkle, tipClass, mood);
}

void HideTip(SpriteExt& sprite)
{
    sprite.SetTag(InactiveTag);
    sprite.SetAlpha(0);
    sprite.StopEffect();
}

void PlayOnCustomers(CustomerGroup& group, const QV::utf8string& animationName)
{
    group.PlayAnimationOnCustomers(Animation(animationName, Animation::Endless), "orderFrameTime");
}
} // namespace

Counter::Counter() : bagHolder(QV::MakeSmart<QV::GameNode>())
{
    SetLuaClass("Counter");
    AppendChild(this, bagHolder.Get());
}

void Counter::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<Counter, QueueStation>(state, "Counter")
        .Method("setBagsInactive", &Counter::SetBagsInactive)
        .Method("limitRowCount", &Counter::LimitRowCount);
}

void Counter::Setup(const QV::LuaVar& description)
{
    QueueStation::Setup(description);
    for (const auto& [key, point] : description.GetField("workPositions"))
        workPositions.push_back(QV::ToPoint(point));

    thinkAnimation = description.Get("thinkAnimation", "think");
    orderAnimation = description.Get("orderAnimation", "order");
    payAnimation = description.Get("payAnimation", "order");
}

void Counter::OnLevelInitialized()
{
    QueueStation::OnLevelInitialized();
    if (const Queue* lines = GetQueue())
        capacity = lines->GetPositionCount();
    if (const Level* level = GetCurrentLevel())
        CollectTipSprites(*level);
}

void Counter::CollectTipSprites(const Level& level)
{
    for (int number = 1;; ++number)
    {
        const QV::utf8string spriteName = GetLuaTable().Get("tipAsset" + QV::IntToString(number), "");
        SpriteExt* sprite = spriteName.empty() ? nullptr : level.GetSpriteExt(spriteName);
        if (!sprite)
            return;
        if (std::find(tipSprites.begin(), tipSprites.end(), sprite) != tipSprites.end())
            continue;

        tipSprites.emplace_back(sprite);
        sprite->SetVisible(true);
        sprite->SetAlpha(0);
    }
}

SpriteExt* Counter::FindTipSprite(const Character& customer) const
{
    const std::optional<int> line = FindLineLedBy(customer);
    return line && *line < std::ssize(tipSprites) ? tipSprites[*line].Get() : nullptr;
}

int Counter::GetMaxGroupSize() const
{
    return GetQueue() ? std::min(GetQueue()->CountFreePositions(), 1) : 0;
}

bool Counter::SendGroupToPlace(CustomerGroup& group)
{
    if (!GetQueue() || !group.JoinQueue(*GetQueue(), false))
        return false;

    group.SetState(CustomerGroupState::WalkingToCounter);
    return true;
}

void Counter::OnLookoutExpired(CustomerGroup& group)
{
    group.SetMood(Mood::Angry);
    group.Leave(false);
}

void Counter::OnCustomerReachedCounter(Customer& customer)
{
    const QV::SmartPtr<Counter> self(this);
    const QV::SmartPtr<CustomerGroup> group = customer.GetGroup();
    if (!group)
        return;

    group->GenerateOrder();
    group->SetState(CustomerGroupState::Thinking);
    PlayThinkAnimation(*group);

    Customer* main = group->GetMain();
    const std::shared_ptr<QueuePosition> position = main ? main->GetQueueLink() : nullptr;
    if (const int line = position ? position->GetLineIndex() : Queue::NotFound;
        line >= 0 && line < std::ssize(workPositions))
        main->SetWorkPos(workPositions[line]);
}

void Counter::PlayThinkAnimation(CustomerGroup& group)
{
    PlayOnCustomers(group, thinkAnimation);
}

void Counter::PlayOrderAnimation(CustomerGroup& group, bool /*menu*/)
{
    PlayOnCustomers(group, orderAnimation);
    group.CreateOrderBalloon(true);
    if (Customer* main = group.GetMain())
        main->SetClickable(true);
}

void Counter::PlayPayAnimation(CustomerGroup& group)
{
    const QV::SmartPtr<Customer> payer = group.GetMain();
    if (!payer)
        return;

    payer->PlayAnimation(Animation(payAnimation, Animation::Endless));
    if (SpriteExt* sprite = FindTipSprite(*payer); sprite && group.GetState() == CustomerGroupState::Paying)
        ShowTip(*sprite, payer->CalcValueI("tipClass", 0), group.GetMood());
}

void Counter::OnOrderServed(CustomerGroup& group)
{
    group.SetState(CustomerGroupState::Paying);
}

void Counter::OnGroupLeaving(CustomerGroup& group)
{
    Customer* main = group.GetMain();
    if (!main)
        return;

    if (SpriteExt* sprite = FindTipSprite(*main); sprite && sprite->GetTag() == ShownTag)
        HideTip(*sprite);
    LeaveFrontOfLine(*main);
}

void Counter::HandleQuickBonus(CustomerGroup& group, bool inTime)
{
    group.AwardQuickBonus(inTime);
}

void Counter::SetBagsInactive()
{
    for (const QV::SmartPtr<QV::GameNode>& bag : bagHolder->GetChildren())
    {
        bag->SetTag(InactiveTag);
        const QV::ModifierPtr removal = GetLevelAnimationRoot()
                                            ->Add(QV::ModifierAlpha::CreateFromTo(bag, 1, 0, BagFadeMs))
                                            ->Add(QV::ModifierObsolete::Create(bag));
        CreateSparkleBurst(bag, {0, BagSparkleDepth - bag->GetHeight()}, removal, true, bag->GetWidth(),
                           BagSparkleCount);
    }
}

void Counter::LimitRowCount(int count)
{
    Queue* lines = GetQueue();
    if (!lines)
        return;

    const int closedCount = lines->GetLineCount() - std::max(count, 0);
    for (int line = 0; line < closedCount; ++line)
        lines->ClearLine(line);
}
