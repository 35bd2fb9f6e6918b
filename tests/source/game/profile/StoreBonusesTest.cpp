#include "source/game/furniture/Table.h"
#include "source/game/profile/GameStatistics.h"
#include "source/game/tray/IngredientButton.h"
#include "tests/source/game/support/GuestTest.h"

namespace
{

using StoreBonusesTest = GuestTest;

TEST_F(StoreBonusesTest, NeedSomethingThatCouldHaveBeenNeglected)
{
    OpenRestaurant();
    EXPECT_FALSE(GameStatistics::CheckFullStockBonus());
    auto& cups = Add<IngredientButton>("{class = 'IngredientButton', name = 'cups', values = {initialMaxStock = 3}}");
    cups.SetStock(2);
    EXPECT_TRUE(GameStatistics::CheckFullStockBonus());
    Run("cups.failChallengeOnStockEmpty = true");
    EXPECT_FALSE(GameStatistics::CheckFullStockBonus());

    Table& table = Get<Table>("t1");
    EXPECT_TRUE(GameStatistics::CheckCleanTablesBonus());
    table.SetPlateState(PlateState::Dirty);
    EXPECT_FALSE(GameStatistics::CheckCleanTablesBonus());
    table.SetPlateState(PlateState::Empty);
    table.autoClean = true;
    EXPECT_FALSE(GameStatistics::CheckCleanTablesBonus());
}

} // namespace
