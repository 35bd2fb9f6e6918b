// Challenges that hamper the hero's tray, or reward a clever use of it.

#include "engine/core/Rand.h"
#include "engine/scene/Modifiers.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/TasksAnimation.h"
#include "source/game/challenges/kinds/KindHelpers.h"
#include "source/game/orders/Order.h"
#include "source/game/tray/Tray.h"

#include <set>

using namespace QV;

namespace
{

using Names = std::multiset<utf8string>;

/// False when there is none of that name.
bool TakeOne(Names& names, const utf8string& name)
{
    return !names.extract(name).empty();
}

Tray::ProductList GetReadyProducts(const Tray& tray)
{
    Tray::ProductList ready = tray.GetProducts();
    std::erase_if(ready, [](const Tray::Product& product) { return product->GetTag() != ProductTag::Removable; });
    return ready;
}

/// Now and then, after a warning, the level's story "fallByTree" plays, and at its end one or two products fall off.
class ProductsFallFromTrayChallenge : public Challenge
{
public:
    ProductsFallFromTrayChallenge() : Challenge(EarnStars) {}

private:
    static constexpr int MaxFalling = 2;

    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        entry.Read("warningAnticipation", warningMs);
        entry.Read("audioWarning", warningSound);
        ScheduleFall();
    }

    void Update(int ms) override
    {
        if (!msToFall)
            return;

        *msToFall -= ms;
        if (!warned && *msToFall <= warningMs)
            Warn();
        else if (*msToFall <= 0)
            Stumble();
    }

    void ScheduleFall()
    {
        msToFall = DrawBetween(GetLuaTable(), "fallDurationMin", "fallDurationMax");
        warned = false;
    }

    void Warn()
    {
        warned = true;
        if (Tray* tray = GetHeroTray())
            tray->DoBlink(true);
        GetLevelAnimationRoot()->Add(CreateModifierSound(warningSound));
    }

    void Stumble()
    {
        msToFall.reset();
        TaskSystem* tasks = GetCurrentTaskSystem();
        if (const auto story = tasks ? tasks->CreateAnimation("fallByTree") : nullptr)
            story->AtEnd(ModifierFunction::CreateWithoutClient(BindWeakly(this, &ProductsFallFromTrayChallenge::Drop)));
    }

    void Drop()
    {
        if (const SmartPtr<Tray> tray = GetHeroTray())
        {
            for (int count = 1 + GetRandom().NextInt(MaxFalling); count > 0; --count)
            {
                if (const Tray::ProductList ready = GetReadyProducts(*tray); !ready.empty())
                    tray->RemoveProduct(ready[GetRandom().NextInt(static_cast<int>(ready.size()))]);
            }
            tray->DoBlink(true);
        }
        ScheduleFall();
    }

    /// Empty while the story plays.
    std::optional<int> msToFall;
    bool warned = false;
    int warningMs = 500;
    utf8string warningSound = "tray_is_full:sound";
};

class LimitedTrayChallenge : public Challenge
{
public:
    LimitedTrayChallenge() : Challenge(KeepTheRule) {}

    void OnTrayChanged(int, int count, int, bool) override
    {
        progress = count;
        if (count > goal)
            Fail();
    }
};

/// A product in one of the "blockedSlots", counted from 1, cannot be served until it has moved on.
class BlockedTraySlotsChallenge : public Challenge
{
public:
    BlockedTraySlotsChallenge() : Challenge(EarnFirstStar) {}

private:
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        Tray* tray = GetHeroTray();
        if (!tray)
            return;

        blocked.resize(std::max(tray->GetMaxSize(), 0));
        for (const auto& [key, value] : entry.GetField("blockedSlots"))
        {
            if (const int number = value.ToInt(); number >= 1 && number <= std::ssize(blocked))
                blocked[number - 1] = true;
        }
        tray->ShowLockedSlots(blocked);
    }

    void OnTrayChanged(int, int, int, bool) override
    {
        const Tray* tray = GetHeroTray();
        for (int slot = 0; tray && slot < tray->GetProductCount(); ++slot)
        {
            Sprite& product = *tray->GetProducts()[slot];
            if (product.GetTag() == ProductTag::Removable || product.GetTag() == ProductTag::Blocked)
                product.SetTag(slot < std::ssize(blocked) && blocked[slot] ? ProductTag::Blocked
                                                                           : ProductTag::Removable);
        }
    }

    std::vector<bool> blocked;
};

/// Each message of the script gives the tray its "size", or takes a slot away. The goal counts the messages.
class BrokenTrayChallenge : public Challenge
{
public:
    BrokenTrayChallenge() : Challenge({.countGoal = false, .threeStarsWin = true}) {}

private:
    static constexpr int MaxSize = 6;

    void OnScriptMessage(const LuaVar& data) override
    {
        const SmartPtr<Tray> tray = GetHeroTray();
        if (!tray)
            return;

        const int size = std::clamp(data.Get("size", tray->GetMaxSize() - 1), 1, MaxSize);
        AddProgress();
        const Tray::ProductList ready = GetReadyProducts(*tray);
        for (int index = size; index < std::ssize(ready); ++index)
            tray->RemoveProduct(ready[index]);
        tray->SetMaxSize(size);
        tray->DoBlink(true);
    }
};

class MysteryTrayChallenge : public Challenge
{
public:
    MysteryTrayChallenge() : Challenge(EarnFirstStar) {}

    void OnTrayIconCreated(Sprite* product) override
    {
        if (Sprite* picture = Tray::GetIcon(*product))
            picture->SetImageById("mystery_product");
    }
};

/// A full tray counts once deliveries alone have emptied it.
class ServeFullTraysChallenge : public Challenge
{
    void OnTrayChanged(int, int count, int slotCount, bool byDelivery) override
    {
        if (count == slotCount || !byDelivery)
            wasFull = count == slotCount;
        if (count == 0 && wasFull)
            AddProgress();
    }

    bool wasFull = false;
};

class ServeTwoTablesFromSingleTrayChallenge : public Challenge
{
    void OnProductAddedToTray(Sprite*) override { tablesServed = 0; }

    void OnProductsDelivered(CustomerGroup*, int, const utf8string& place) override
    {
        if (place != TablePlace || ++tablesServed < 2)
            return;
        tablesServed = 0;
        AddProgress();
    }

    int tablesServed = 0;
};

/// Counts orders of several products that lie on the tray already when they are given.
class FullOrderOnTrayBeforeOrderChallenge : public Challenge
{
    void OnGroupStateChanged(CustomerGroup*, Order* order) override
    {
        const Step* step = order->GetCurrentStep();
        const Tray* tray = GetHeroTray();
        if (!step || !tray || step->GetNumProducts() < 2 || step->GetNumProductsLeft() != step->GetNumProducts())
            return;

        Names carried;
        for (const Tray::Product& product : tray->GetProducts())
            carried.insert(product->GetName());
        const auto take = [&carried](const OrderItem& item) { return TakeOne(carried, item.name); };
        if (std::ranges::all_of(step->originalProductNames, take))
            AddProgress();
    }
};

/// Counts the served products that were made before they were ordered.
class DeliverXProductsAlreadyOnTrayChallenge : public Challenge
{
    void OnGroupStateChanged(CustomerGroup*, Order* order) override
    {
        if (const Step* step = order->GetCurrentStep())
        {
            for (const OrderItem& item : step->productNames)
                notMadeSinceOrdered.insert(item.name);
        }
    }

    void OnProductAddedToTray(Sprite* product) override { TakeOne(notMadeSinceOrdered, product->GetName()); }

    void OnProductServed(CustomerGroup*, const utf8string&, const utf8string& product) override
    {
        if (TakeOne(notMadeSinceOrdered, product))
            AddProgress();
    }

    Names notMadeSinceOrdered;
};

} // namespace

void RegisterTrayChallenges(ObjectFactory& factory)
{
    factory.Register<ProductsFallFromTrayChallenge>("ProductsFallFromTrayChallenge");
    factory.Register<LimitedTrayChallenge>("LimitedTrayChallenge");
    factory.Register<BlockedTraySlotsChallenge>("BlockedTraySlotsChallenge");
    factory.Register<BrokenTrayChallenge>("BrokenTrayChallenge");
    factory.Register<MysteryTrayChallenge>("MysteryTrayChallenge");
    factory.Register<ServeFullTraysChallenge>("ServeFullTraysChallenge");
    factory.Register<ServeTwoTablesFromSingleTrayChallenge>("ServeTwoTablesFromSingleTrayChallenge");
    factory.Register<FullOrderOnTrayBeforeOrderChallenge>("FullOrderOnTrayBeforeOrderChallenge");
    factory.Register<DeliverXProductsAlreadyOnTrayChallenge>("DeliverXProductsAlreadyOnTrayChallenge");
}
