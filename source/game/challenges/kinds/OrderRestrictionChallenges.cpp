// Challenges that narrow what the customers order. They clear "orderable" in the level's "productSettings", which the
// level's script honours when it makes up an order.

#include "engine/core/Log.h"
#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/game/challenges/kinds/KindHelpers.h"
#include "source/game/challenges/kinds/NameList.h"
#include "source/game/tray/Tray.h"

using namespace QV;

namespace
{

/// Allowed are the "categories" and the one that the id names. Without any, everything is.
class OrderOnlyProductCategoriesChallenge : public Challenge
{
public:
    explicit OrderOnlyProductCategoriesChallenge(const ChallengeTraits& traits = EarnStars) : Challenge(traits) {}

    static void RegisterLuaClass(LuaState* state)
    {
        LuaClass<OrderOnlyProductCategoriesChallenge, Challenge>(state, "OrderOnlyProductCategoriesChallenge");
    }

    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        categories.Read(entry["categories"]);
        categories.AddIfAny(id);
        OnAvailableProductsChosen();
    }

    void OnAvailableProductsChosen() override
    {
        if (categories.IsEmpty())
            return;

        for (const utf8string& product : GetPossibleProductNames())
        {
            const LuaVar settings = GetCurrentLevel()->GetLuaTable().GetField("productSettings").GetField(product);
            if (utf8string category; settings.Read("category", category) && categories.Contains(category))
                QV_LOG("%s Orderable? %s", product.c_str(), settings.GetField("orderable") ? "yes" : "no");
            else
                settings.SetField("orderable", false);
        }
    }

private:
    NameList categories;
};

/// The bar shows how full the stations are.
class OrderOnlyStockProductsChallenge : public OrderOnlyProductCategoriesChallenge
{
public:
    OrderOnlyStockProductsChallenge() : OrderOnlyProductCategoriesChallenge(EarnStarsWithGauge) {}

    void Setup(const LuaVar& entry) override
    {
        OrderOnlyProductCategoriesChallenge::Setup(entry);
        const StockTotals totals = CountStocks();
        goal = totals.capacity;
        progress = totals.stock;
    }

    bool ShowsProgress() const override { return true; }
    void OnStockEvent(const utf8string&, int, int change) override { AddProgress(change); }
};

/// Nothing may be thrown away, go bad or be left on the tray.
class NoMistakesChallenge : public OrderOnlyProductCategoriesChallenge
{
public:
    NoMistakesChallenge()
        : OrderOnlyProductCategoriesChallenge({.avoidance = true, .showsProgress = false, .threeStarsWin = true})
    {
    }

    bool IsGoalReached() const override { return GetHeroTray() && GetHeroTray()->GetProductCount() == 0; }
    void OnProductDecayed(const utf8string&) override { Fail(); }

    void OnProductRemovedFromTray(Sprite*, bool byDelivery) override
    {
        if (!byDelivery)
            Fail();
    }
};

} // namespace

void RegisterOrderRestrictionChallenges(ObjectFactory& factory)
{
    factory.Register<OrderOnlyProductCategoriesChallenge>("OrderOnlyProductCategoriesChallenge");
    factory.Register<OrderOnlyStockProductsChallenge>("OrderOnlyStockProductsChallenge");
    factory.Register<NoMistakesChallenge>("NoMistakesChallenge");
}
