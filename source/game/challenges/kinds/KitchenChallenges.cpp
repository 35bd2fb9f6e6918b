// Challenges about freshness, preparation and stocks.

#include "source/cm/effects/BonusFloater.h"
#include "source/cm/effects/FloaterSequence.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/challenges/kinds/KindHelpers.h"
#include "source/game/challenges/kinds/NameList.h"
#include "source/game/level/MorLevel.h"
#include "source/game/tray/Tray.h"

#include <deque>
#include <map>

using namespace QV;

namespace
{

/// A product of the "fresh" categories, or without a list any, is lost after the goal's ms on the tray. The bar shows
/// what is left for the oldest.
class FreshProductsChallenge : public Challenge
{
public:
    FreshProductsChallenge() : Challenge(EarnStarsWithGauge) {}

private:
    static constexpr float ExpiredTextSize = 30;

    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        categories.Read(entry["fresh"]);
    }

    bool ShowsEventProgress() const override { return false; }
    float GetAlertFraction() const override { return LowBarFraction; }
    void OnProductAddedToTray(Sprite* product) override { product->GetLuaField("freshTimer") = 0; }

    void Update(int ms) override
    {
        const SmartPtr<Tray> tray = GetHeroTray();
        if (!tray)
            return;

        int oldest = 0;
        for (const Tray::Product& product : Tray::ProductList(tray->GetProducts()))
        {
            if (!Ages(*product))
                continue;
            const int age = product->GetLuaField("freshTimer").ToInt() + ms;
            product->GetLuaField("freshTimer") = age;
            oldest = std::max(oldest, age);
            if (age > goal)
            {
                tray->RemoveProduct(product);
                ShowExpired(product->GetScreenCenter());
            }
        }
        SetProgress(goal - oldest);
    }

    bool Ages(const Sprite& product) const
    {
        return product.GetTag() == ProductTag::Removable &&
               (categories.IsEmpty() || categories.ContainsCategoryOf(product.GetName()));
    }

    static void ShowExpired(PointF onScreen)
    {
        MorLevel* level = GetCurrentMorLevel();
        if (!level)
            return;

        const PointF position = level->ToLocal(onScreen.x, onScreen.y);
        const FloaterSequence* sequence = level->CreateTextFloater("FRESH_PRODUCT_EXPIRED", position.x, position.y);
        if (BonusFloater* floater = sequence ? sequence->GetFloaters().front().Get() : nullptr)
            floater->SetTextSize(ExpiredTextSize);
    }

    NameList categories;
};

class DontLetProductsMelt : public Challenge
{
public:
    DontLetProductsMelt() : Challenge(KeepTheRule) {}

    void OnProductMelted(Sprite*) override { Fail(); }
};

class NoDecayOfCategoryChallenge : public Challenge
{
public:
    NoDecayOfCategoryChallenge() : Challenge(KeepTheRule) {}

private:
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        categories.Read(entry["categories"]);
    }

    void OnProductDecayed(const utf8string& ingredient) override
    {
        if (categories.ContainsCategoryOf(ingredient))
            Fail();
    }

    NameList categories;
};

/// Of the category that the id names, only one ingredient may be in preparation at a time.
class OnlyOnePrepareOfIngredients : public Challenge
{
public:
    OnlyOnePrepareOfIngredients() : Challenge(KeepTheRule) {}

private:
    void OnStartPreparing(const utf8string& ingredient) override
    {
        if (GetProductCategory(ingredient) != id)
            return;
        if (inPreparation)
            Fail();
        else
            inPreparation = ingredient;
    }

    void OnBecomeAvailable(const utf8string& ingredient) override
    {
        if (inPreparation == ingredient)
            inPreparation.reset();
    }

    std::optional<utf8string> inPreparation;
};

class AlwaysUseTool : public Challenge
{
public:
    AlwaysUseTool() : Challenge(KeepTheRule) {}

    void OnHandsBurned() override { Fail(); }
};

/// No object that has "failChallengeOnStockEmpty" may fall below the goal.
class MinimumStockChallenge : public Challenge
{
public:
    MinimumStockChallenge() : Challenge(KeepTheRule) {}

    void OnStockChanged(Object* object, int stock, int change) override
    {
        if (change < 0 && stock < goal && object->GetLuaField("failChallengeOnStockEmpty").ToBool())
            Fail();
    }
};

class FullyStockedChallenge : public Challenge
{
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        // Written directly: stations that start full must first be used, and filled again.
        const StockTotals totals = CountStocks();
        goal = totals.capacity;
        progress = totals.stock;
    }

    void OnStockChanged(Object*, int, int change) override { AddProgress(change); }
};

/// Each unit that is used up must be replaced within "duration". The bar shows the most urgent, in seconds.
class RestockWithinTime : public Challenge
{
public:
    RestockWithinTime() : Challenge({.countGoal = false, .atShiftEnd = ShiftEnd::Won, .alertFraction = LowBarFraction})
    {
    }

private:
    static constexpr int IconBlinks = 5;
    static constexpr int IconBlinkPhaseMs = 100;

    struct Deadline
    {
        utf8string ingredient;
        float msLeft;
    };

    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        durationMs = entry["duration"].ToFloat();
        goal = Truncate(std::nearbyint(durationMs / MsPerSecond));
        watchedIngredient = entry["doStockIngredient"].ToString();
    }

    void OnStockEvent(const utf8string& ingredient, int, int change) override
    {
        std::deque<float>& countdown = countdowns[ingredient];
        if (change < 0 && (watchedIngredient.empty() || watchedIngredient == ingredient))
            countdown.push_back(durationMs);
        else if (change > 0 && !countdown.empty())
            countdown.pop_front();
        // Only for the sparkle: the next tick overwrites it.
        AddProgress();
    }

    void Update(int ms) override
    {
        const std::optional<Deadline> nearest = CountDown(ms);
        if (nearest)
            ShowIngredient(nearest->ingredient);
        SetProgress(nearest ? Truncate(std::nearbyint(nearest->msLeft / durationMs * static_cast<float>(goal))) : goal);
    }

    std::optional<Deadline> CountDown(int ms)
    {
        std::optional<Deadline> nearest;
        for (auto& [ingredient, countdown] : countdowns)
        {
            for (float& msLeft : countdown)
            {
                if (msLeft <= 0)
                    continue;
                msLeft -= static_cast<float>(ms);
                if (msLeft <= 0)
                {
                    Fail();
                    return nearest;
                }
                if (!nearest || msLeft < nearest->msLeft)
                    nearest = {ingredient, msLeft};
            }
        }
        return nearest;
    }

    void ShowIngredient(const utf8string& ingredient)
    {
        ChallengeBar* bar = GetCurrentChallengeBar();
        const Object* station =
            bar && ingredient != shownIngredient ? GetCurrentLevel()->GetObject(ingredient) : nullptr;
        if (!station)
            return;

        shownIngredient = ingredient;
        bar->SetIconImage(station->GetImage());
        bar->StartBlink(IconBlinks, IconBlinkPhaseMs);
    }

    /// For each ingredient the ms that are left for every missing unit, the oldest first.
    std::map<utf8string, std::deque<float>> countdowns;
    float durationMs = 0;
    /// Empty watches all.
    utf8string watchedIngredient;
    utf8string shownIngredient;
};

} // namespace

void RegisterKitchenChallenges(ObjectFactory& factory)
{
    factory.Register<FreshProductsChallenge>("FreshProductsChallenge");
    factory.Register<DontLetProductsMelt>("DontLetProductsMelt");
    factory.Register<NoDecayOfCategoryChallenge>("NoDecayOfCategoryChallenge");
    factory.Register<OnlyOnePrepareOfIngredients>("OnlyOnePrepareOfIngredients");
    factory.Register<AlwaysUseTool>("AlwaysUseTool");
    factory.Register<MinimumStockChallenge>("MinimumStockChallenge");
    factory.Register<FullyStockedChallenge>("FullyStockedChallenge");
    factory.Register<RestockWithinTime>("RestockWithinTime");
}
