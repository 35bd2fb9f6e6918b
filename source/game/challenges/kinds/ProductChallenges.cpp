// Goals about which products are made and served. A product is made when it is put on the tray.

#include "source/game/challenges/kinds/KindHelpers.h"
#include "source/game/challenges/kinds/NameList.h"
#include "source/game/tray/Tray.h"

#include <map>
#include <set>

using namespace QV;

namespace
{

/// Each product counts up to `amount` times, but always once.
class EachProductChallenge : public Challenge
{
protected:
    void OnProductAddedToTray(Sprite* product) override
    {
        if (++made[product->GetName()] <= std::max(amount, 1))
            AddProgress();
    }

    int amount = 1;

private:
    std::map<utf8string, int> made;
};

class MakeAllProductsChallenge : public EachProductChallenge
{
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        entry.Read("amount", amount);

        std::set<utf8string> orderable;
        for (const utf8string& product : GetPossibleProductNames())
        {
            if (!Tray::GetProductSetting(product, "orderable").Equals(false))
                orderable.insert(product);
        }
        goal = amount * static_cast<int>(orderable.size());
    }
};

class MakeNumProductsOfCategoryChallenge : public EachProductChallenge
{
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        categories.Read(entry["categories"]);
        amount = entry["amount"].ToInt();

        const auto counts = [this](const utf8string& product) { return categories.ContainsCategoryOf(product); };
        goal = amount * static_cast<int>(std::ranges::count_if(GetPossibleProductNames(), counts));
    }

    int GetGoal() const override { return amount; }

    void OnProductAddedToTray(Sprite* product) override
    {
        if (categories.ContainsCategoryOf(product->GetName()))
            EachProductChallenge::OnProductAddedToTray(product);
    }

    NameList categories;
};

class CreateProductOfCategoryChallenge : public Challenge
{
protected:
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        categories.Read(entry["categories"]);
    }

    void OnProductAddedToTray(Sprite* product) override { Count(*product, 1); }

    void Count(const Sprite& product, int change)
    {
        if (categories.ContainsCategoryOf(product.GetName()))
            AddProgress(change);
    }

private:
    NameList categories;
};

/// The same, but they have to lie on the tray together.
class NrOfCategoryOnTrayChallenge : public CreateProductOfCategoryChallenge
{
    void OnProductRemovedFromTray(Sprite* product, bool) override { Count(*product, -1); }
};

/// The id names the category.
class ServeProductOfCategoryChallenge : public Challenge
{
    void OnProductServed(CustomerGroup*, const utf8string&, const utf8string& product) override
    {
        if (GetProductCategory(product) == id)
            ++served;
        RefreshProgress();
    }

    void UpdateProgress() override { progress = served; }

    int served = 0;
};

/// A rule about how often one product is made in a row; the goal is a length.
class ProductRunChallenge : public Challenge
{
public:
    ProductRunChallenge() : Challenge(KeepTheRule) {}

private:
    /// Asked as a run goes on or is broken off, with the length that it has then.
    virtual bool BreaksRule(int length, bool goesOn) const = 0;

    void OnProductAddedToTray(Sprite* product) override
    {
        const utf8string previous = std::exchange(lastProduct, product->GetName());
        const bool goesOn = previous == lastProduct;
        const int length = goesOn ? runLength + 1 : runLength;
        runLength = goesOn ? length : 1;
        if (!previous.empty() && BreaksRule(length, goesOn))
            Fail();
    }

    utf8string lastProduct;
    int runLength = 1;
};

class MakeXSameProductsInARowChallenge : public ProductRunChallenge
{
    bool BreaksRule(int length, bool goesOn) const override { return !goesOn && length < goal; }
};

class DontMakeXSameProductsInARow : public ProductRunChallenge
{
    bool BreaksRule(int length, bool goesOn) const override { return goesOn && length >= goal; }
};

} // namespace

void RegisterProductChallenges(ObjectFactory& factory)
{
    factory.Register<MakeAllProductsChallenge>("MakeAllProductsChallenge");
    factory.Register<MakeNumProductsOfCategoryChallenge>("MakeNumProductsOfCategoryChallenge");
    factory.Register<CreateProductOfCategoryChallenge>("CreateProductOfCategoryChallenge");
    factory.Register<NrOfCategoryOnTrayChallenge>("NrOfCategoryOnTrayChallenge");
    factory.Register<ServeProductOfCategoryChallenge>("ServeProductOfCategoryChallenge");
    factory.Register<MakeXSameProductsInARowChallenge>("MakeXSameProductsInARowChallenge");
    factory.Register<DontMakeXSameProductsInARow>("DontMakeXSameProductsInARow");
}
