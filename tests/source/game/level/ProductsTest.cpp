#include "source/game/level/Pantry.h"
#include "source/game/level/PossibleProducts.h"

#include <gmock/gmock.h>

namespace
{

TEST(PossibleProductsTest, BracketTagsAreStripped)
{
    for (const auto& [name, stripped] :
         {std::pair("#soup[hot]", "#soup"), {"a[x]b[y]c", "abc"}, {"tea[open", "tea"}, {"a]b", "a]b"}, {"é[ü]è", "éè"}})
        EXPECT_EQ(StripBracketTags(name), stripped);
}

TEST(PossibleProductsTest, NamesAreJudgedWholeAndAsBeginnings)
{
    PossibleProducts products;
    for (const char* product : {"#pizza#ham", "#soup", "#dough.big", "#raw"})
        products.Add(product);
    products.SetValidForTray("#raw", false);

    const struct
    {
        const char* name;
        bool valid, start, wholePart, forTray, compoundPrefix;
    } cases[] = {
        {"#soup", true, false, true, true, false},      {"#soup[hot]", true, false, true, true, false},
        {"#pizza", false, true, true, true, true},      {"#pizza[hot]", false, true, true, true, true},
        {"#piz", false, true, false, true, false},      {"#dough", false, true, true, true, false},
        {"#raw", true, false, true, false, false},      {"#ham", false, false, false, false, false},
        {"#pizza#ham", true, false, true, true, false},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(products.IsValid(expected.name, false), expected.valid);
        EXPECT_EQ(products.IsStart(expected.name), expected.start);
        EXPECT_EQ(products.IsValidOrStart(expected.name, false), expected.wholePart);
        EXPECT_EQ(products.IsValidOrStart(expected.name, true), expected.forTray);
        EXPECT_EQ(products.IsCompoundPrefix(expected.name), expected.compoundPrefix);
    }
    EXPECT_FALSE(products.IsValidOrStart("", false) || products.IsValidOrStart("", true));

    EXPECT_TRUE(products.HasProductContaining("#pizza[hot]", "#ham"));
    EXPECT_TRUE(products.HasProductContaining("", "#ham"));
    EXPECT_FALSE(products.HasProductContaining("#soup", "#ham"));
    EXPECT_FALSE(products.HasProductContaining("#pizza", "#pizza"));
}

TEST(PantryTest, AProductNeedsEveryComponentOnce)
{
    Pantry pantry;
    pantry.AddIngredient("bread", "bakery");
    pantry.AddIngredient("#cheese", "dairy", 2);
    pantry.AddIngredient("#cheese", "", -1);
    pantry.AddIngredient("#bun#patty");
    pantry.AddIngredient("dough.big");

    for (const char* product : {"#bread#cheese", "#bun#patty+cheese", "#dough", "#dough.small"})
        EXPECT_TRUE(pantry.MatchProduct(product).possible) << product;
    for (const char* product : {"#bread#ham", "#bun#cheese+ham", "#cheese#cheese"})
        EXPECT_FALSE(pantry.MatchProduct(product).possible) << product;

    const Pantry::Match sandwich = pantry.MatchProduct("#bread#cheese");
    EXPECT_THAT(sandwich.groups, testing::ElementsAre("bakery", "dairy"));
    EXPECT_EQ(sandwich.happiness, 2);
    EXPECT_THAT(pantry.MatchProduct("#bun").groups, testing::IsEmpty());
}

} // namespace
